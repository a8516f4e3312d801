/*
 * Turns the settings text into a language value and, when there is none, falls back on the
 * system's language name.
 */
#include "setup/UiLanguage.h"

#include "text/TextCodec.h"

namespace cq {

std::optional<UiLanguage> UiLanguageFromSetting(std::string_view value) {
    if (EqualsIgnoringAsciiCase(value, "ja")) {
        return UiLanguage::japanese;
    }
    if (EqualsIgnoringAsciiCase(value, "en")) {
        return UiLanguage::english;
    }
    return std::nullopt;
}

UiLanguage ChooseUiLanguage(std::optional<UiLanguage> setting,
                            std::string_view firstSystemLanguage) {
    if (setting) {
        return *setting;
    }
    // "en-US", "en_GB" and "en.UTF-8" are cut to "en"; without a separator the whole name stays.
    const std::string_view language =
        firstSystemLanguage.substr(0, firstSystemLanguage.find_first_of("-_.@"));
    return EqualsIgnoringAsciiCase(language, "en") ? UiLanguage::english : UiLanguage::japanese;
}

} // namespace cq
