// The menu's language rules: "EN" or "RU", chosen by the stored setting or the device language,
// and the support e-mail address with its percent-encoded subject and body.
#pragma once

#include <string>
#include <string_view>

namespace rot::menu {

inline constexpr std::string_view kLangKey = "lang";

// "RU" for a Belarusian, Ukrainian or Russian device language ("be", "uk", "ru", with or without
// a region, encoding or modifier: "ru_RU.UTF-8", "be-BY"), "EN" for any other or an unknown one.
std::string languageFromDevice(std::string_view deviceCode);

// The language at start-up: the stored one when it is "EN" or "RU", else the device's.
std::string startupLanguage(std::string_view stored, std::string_view deviceCode);

// True for "EN" and "RU", the two languages the menu switches to.
bool isMenuLanguage(std::string_view lang);

// The text percent-encoded as a URL query value in UTF-8; a space is "%20".
std::string MyEscapeURL(std::string_view text);

// "mailto:" + address + "?subject=" + the escaped subject + "&body=" + the escaped body, in
// English when lang is "EN" and in Russian otherwise; the body ends with the access key.
std::string supportMailUrl(std::string_view address, std::string_view lang,
                           std::string_view accessKey);

}  // namespace rot::menu
