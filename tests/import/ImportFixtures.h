#pragma once

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace cq::testing {

// A file of tests/import/fixtures as it stands; the test fails when there is none.
inline std::string ReadFixture(std::string_view name) {
    const std::filesystem::path file = std::filesystem::path(CELLQUILT_TEST_FIXTURES) / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name;
    return FileBytes(file);
}

} // namespace cq::testing
