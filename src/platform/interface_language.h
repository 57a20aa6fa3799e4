#pragma once
// The viewer's interface language is its manuals' language, Russian, whatever the
// machine's locale: Qt's own dialogs (printing, saving, choosing a file) and the
// standard buttons are shown in Russian from Qt's translations.

class QCoreApplication;

namespace folio {

// Installs Qt's Russian translations (Debian's qt6-translations-l10n) on the
// application; false when they are not installed, and Qt's dialogs stay English.
bool InstallInterfaceTranslations(QCoreApplication& application);

// Takes the translations InstallInterfaceTranslations installed off again, for a
// manual whose reader language is English: Qt's dialogs then speak English.
void RemoveInterfaceTranslations(QCoreApplication& application);

}  // namespace folio
