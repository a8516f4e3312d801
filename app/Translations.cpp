#include "app/Translations.h"

#include "files/FileLookup.h"
#include "setup/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <optional>

namespace cq {

namespace {

UiLanguage shownLanguage = UiLanguage::japanese;

// Each start-up replaces the translators of the one before, as the tests start many windows in
// one program.
QPointer<QTranslator> ownTranslator;
QPointer<QTranslator> qtTranslator;

bool Install(QPointer<QTranslator>& slot, const QString& name, const QString& folder) {
    slot = new QTranslator(QCoreApplication::instance());
    if (slot->load(name, folder)) {
        QCoreApplication::installTranslator(slot);
        return true;
    }
    delete slot;
    return false;
}

} // namespace

UiLanguage InstallTranslations(const std::filesystem::path& executable) {
    const std::filesystem::path folder = std::filesystem::absolute(executable).parent_path();
    const auto settingsFile = FindInFolder(folder, OwnSettingsPath(executable).filename().string());
    const std::optional<UiLanguage> setting =
        settingsFile ? ReadOwnSettings(*settingsFile).language : std::nullopt;
    UiLanguage language =
        ChooseUiLanguage(setting, QLocale::system().uiLanguages().value(0).toStdString());

    delete ownTranslator;
    delete qtTranslator;
    if (language == UiLanguage::english &&
        !Install(ownTranslator, QString::fromLatin1(kEnglishTranslation),
                 QFile::decodeName(folder.c_str()))) {
        language = UiLanguage::japanese;
    }
    // Qt's own texts, such as the edits' context menu, in the same language; Qt's source texts
    // are English. Without the translations installed they stay in English.
    if (language == UiLanguage::japanese) {
        Install(qtTranslator, QStringLiteral("qtbase_ja"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    shownLanguage = language;
    return language;
}

UiLanguage ShownLanguage() {
    return shownLanguage;
}

} // namespace cq
