/*
 * Turns the command-line words into an Options value, or into an error text at the first word it
 * cannot accept. parseOptions walks the list once, and options that need a value take the
 * following word. Settings and build overrides pile up in the order given, while for other options
 * with a value the last one wins. Only the form is checked here: whether a file, scene or key
 * exists is left to the caller.
 */
#include "app/options.h"

#include <cmath>

#include "platform/base/format.h"

namespace rot::app {

// The default of 30 frames is also written in Options::frames; change both together.
const char* usageText() {
    return "usage: rotlan [options]\n"
           "  --headless             run with no window (no picture unless --screenshot)\n"
           "  --data-dir DIR         folder of the settings and the log\n"
           "                         (default $XDG_DATA_HOME/rotlan or ~/.local/share/rotlan)\n"
           "  --set KEY=VALUE        write a setting before start (repeatable)\n"
           "  --scene NAME           start in this scene\n"
           "  --screenshot FILE      write a PNG after --frames frames, then quit\n"
           "  --frames N             frames before the screenshot (default 30)\n"
           "  --quit-after SECONDS   quit after this many seconds\n"
           "  --ca-file FILE         extra CA certificates for wss:// servers\n"
           "  --assets DIR           folder with sprites/ and sounds/\n"
           "  --input-script FILE    play the actions in FILE (a test tool, see input_script.h)\n"
           "  --build KEY=VALUE      override a build setting, e.g. lobbyHost (a test tool)\n"
           "  --help                 this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of the result with the error set. Options read up to that point are still in
    // it, so callers must test error first.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it. The word is taken as
        // it stands, even when it begins with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs KEY=VALUE");
            // The search comes first so that front() is never called on an empty text. "KEY="
            // passes with an empty value, while "=x" is refused.
            if (v.find('=') == std::string::npos || v.front() == '=')
                return fail("--set needs KEY=VALUE, got \"" + v + "\"");
            o.settings.push_back(v);
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--frames") {
            // A missing value and an unreadable number both end as nullopt and share one message.
            const auto n = value(v) ? parseInt32(v) : std::nullopt;
            if (!n || *n < 1) return fail("--frames needs a whole number of at least 1");
            o.frames = *n;
        } else if (a == "--quit-after") {
            const auto s = value(v) ? parseFloat(v) : std::nullopt;
            // Zero is refused because quitAfterSeconds uses 0 for no limit; infinity and NaN are
            // refused too.
            if (!s || !std::isfinite(*s) || *s <= 0)
                return fail("--quit-after needs a positive number of seconds");
            o.quitAfterSeconds = *s;
        } else if (a == "--ca-file") {
            if (!value(v) || v.empty()) return fail("--ca-file needs a file");
            o.caFile = v;
        } else if (a == "--build") {
            // Only the "=" is required here; runProgram reports a key or value that
            // applyBuildOverride rejects.
            if (!value(v) || v.find('=') == std::string::npos)
                return fail("--build needs KEY=VALUE");
            o.buildOverrides.push_back(v);
        } else if (a == "--input-script") {
            if (!value(v) || v.empty()) return fail("--input-script needs a file");
            o.inputScript = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            o.assetsDir = v;
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    return r;
}

}  // namespace rot::app
