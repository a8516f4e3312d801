// Arbitrary bytes as both settings files: reading never fails, texts come out as UTF-8 and grid
// sizes are never negative.
#include "FuzzSupport.h"
#include "setup/Settings.h"
#include "support/TempFolder.h"
#include "text/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using cq::fuzz::Require;
    static const cq::testing::TempFolder folder;
    const auto path = folder.Write("settings.INI", cq::fuzz::AsText(data, size));

    const cq::OwnSettings own = cq::ReadOwnSettings(path);
    Require(cq::IsValidUtf8(own.ConnectionString), "ConnectionString is UTF-8");
    Require(cq::IsValidUtf8(own.ShiftJIS), "ShiftJIS is UTF-8");
    Require(cq::IsValidUtf8(own.Width), "Width is UTF-8");
    Require(own.ColWidth >= 0 && own.RowHeight >= 0, "cell sizes are not negative");
    Require(own.BorderColWidth >= 0 && own.BorderRowHeight >= 0, "border sizes are not negative");

    const cq::CompanionSettings companion = cq::ReadCompanionSettings(path);
    Require(cq::IsValidUtf8(companion.Browser), "Browser is UTF-8");
    return 0;
}
