#pragma once

#include "setup/OutputSettings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cq {

enum class InputForm { html, csv, tsv };

// What one run of the converter is asked to do, from its arguments.
struct ConvertRequest {
    std::optional<InputForm> from;
    std::size_t table = 1;
    OutputSettings output;
    std::optional<int> headerRows;
    std::string input = "-";
    std::string outputFile = "-";
};

// The request, or the exit code for --help, --version or bad arguments (said on standard error).
std::variant<ConvertRequest, int> ParseConvertArguments(int argc, char** argv);

// Writes one line of the converter's own on standard error, after the program's name.
void Say(std::string_view text);

} // namespace cq
