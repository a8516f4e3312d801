#include "app/Application.h"

#include <QApplication>
#include <QFont>

namespace cq {

void InitApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Cellquilt"));
    QFont font = app.font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    QApplication::setFont(font);
}

StartResult StartCellquilt(PlatformServices& services, const QString& executablePath,
                           const QString& firstArgument) {
    StartResult result;
    auto main = std::make_unique<TFMain>(services, executablePath);
    result.exitCode = main->FormCreate(firstArgument);
    if (result.exitCode == 0) {
        main->CreateDialogs();
        result.main = std::move(main);
    }
    return result;
}

int RunCellquilt(QApplication& app, PlatformServices& services) {
    InitApplication(app);
    const QStringList arguments = QApplication::arguments();
    StartResult started = StartCellquilt(services, QApplication::applicationFilePath(),
                                         arguments.size() > 1 ? arguments.at(1) : QString());
    if (!started.main) {
        return started.exitCode;
    }
    started.main->show();
    QApplication::exec();
    return 0;
}

} // namespace cq
