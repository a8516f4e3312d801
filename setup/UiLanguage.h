#pragma once

#include <optional>
#include <string_view>

namespace cq {

// The languages the user interface is shown in; its source texts are the Japanese ones.
enum class UiLanguage { japanese, english };

// The `Language` setting: "ja" or "en" in any letter case; nothing for any other value.
std::optional<UiLanguage> UiLanguageFromSetting(std::string_view value);

// The interface's language: the setting's when there is one, else English when the first of the
// system's interface languages (a name such as "en-US", "en_GB" or "C", as Qt reads it from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG) is English, else Japanese: for Japanese, for "C" and
// "POSIX", and for every language the program has no translation for.
UiLanguage ChooseUiLanguage(std::optional<UiLanguage> setting,
                            std::string_view firstSystemLanguage);

} // namespace cq
