/*
 * Reduces a device code to one of the two menu languages, lets a valid stored choice override it,
 * and builds the support mail link.
 */
#include "menu/language.h"

#include "platform/base/text.h"

namespace rot::menu {

std::string languageFromDevice(std::string_view deviceCode) {
    // The language part ends at the region, encoding or modifier.
    const size_t end = deviceCode.find_first_of("-_.@");
    // Without a separator, end is npos and substr keeps the whole code: "be" stays "be", while
    // "uk_UA.UTF-8" becomes "uk".
    std::string lang(deviceCode.substr(0, end));
    for (char& c : lang)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lang == "be" || lang == "uk" || lang == "ru" ? "RU" : "EN";
}

bool isMenuLanguage(std::string_view lang) {
    return lang == "EN" || lang == "RU";
}

std::string startupLanguage(std::string_view stored, std::string_view deviceCode) {
    // The match is exact, so a stored "ru" or an empty value falls through to the device language.
    if (isMenuLanguage(stored)) return std::string(stored);
    return languageFromDevice(deviceCode);
}

std::string MyEscapeURL(std::string_view text) {
    return percentEncodeUtf8(text);
}

std::string supportMailUrl(std::string_view address, std::string_view lang,
                           std::string_view accessKey) {
    const bool en = lang == "EN";
    const std::string subject = en ? "I need help" : "Мне нужна помощь";
    std::string body = en ? "Hello! My Key: " : "Здравствуйте! Мой Ключ: ";
    body += accessKey;
    std::string url = "mailto:";
    url += address;
    url += "?subject=" + MyEscapeURL(subject);
    url += "&body=" + MyEscapeURL(body);
    return url;
}

}  // namespace rot::menu
