#include "platform/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace folio {

bool InstallInterfaceTranslations(QCoreApplication& application) {
  // "qt" is the catalogue that pulls in the translations of every Qt module
  // (qtbase, qtmultimedia ...) installed beside it.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void RemoveInterfaceTranslations(QCoreApplication& application) {
  for (QTranslator* translator : application.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace folio
