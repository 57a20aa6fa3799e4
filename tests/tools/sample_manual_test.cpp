// The sample manual's windows behave alike: every window the page screen opens
// closes on Esc; the media window says the clip has ended only when it has.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "core/base/cp1251.h"
#include "core/files/ini_file.h"

namespace folio::test {
namespace {

// A sample file (Windows-1251) as text.
QString ReadSample(const QString& name) {
  QFile file(QStringLiteral(FOLIO_SAMPLE_MANUAL "/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  const QByteArray bytes = file.readAll();
  return QString::fromStdString(Cp1251ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

TEST(SampleScreensTest, EveryWindowOfThePageScreenClosesOnEsc) {
  const QString show = ReadSample(QStringLiteral("../interface/struct_show.txt"));
  static const QRegularExpression opened(QStringLiteral("form_show\\*([A-Za-z_]+\\.txt)"));
  QStringList windows;
  for (auto match = opened.globalMatch(show); match.hasNext();) windows.append(match.next().captured(1));
  windows.removeDuplicates();
  EXPECT_GE(windows.size(), 4) << "the repair assistant, data, photographs and media";
  for (const QString& name : windows) {
    const std::optional<IniFile> ini =
        IniFile::Load((QStringLiteral(FOLIO_SAMPLE_MANUAL "/../interface/") + name).toStdString());
    ASSERT_TRUE(ini.has_value()) << name.toStdString();
    const std::string form = ini->SectionNames().front();  // the window's own section comes first
    EXPECT_EQ(ini->ReadString(form, "type"), "form") << name.toStdString();
    EXPECT_EQ(ini->ReadString(form, "esc_close"), "1") << name.toStdString();
  }
}

TEST(SampleScreensTest, MediaWindowOpensWithoutTheClipsEndNotice) {
  // The notice is the clip's to show, by a script command on its last frame.
  QProcess inspect;
  inspect.setWorkingDirectory(QStringLiteral(FOLIO_SAMPLE_MANUAL));
  inspect.start(QStringLiteral(FOLIO_INSPECT),
                {QStringLiteral("--data"), QStringLiteral(FOLIO_SAMPLE_MANUAL),
                 QStringLiteral(FOLIO_SAMPLE_MANUAL "/../interface/struct_media.txt")});
  ASSERT_TRUE(inspect.waitForFinished(120000));
  const QByteArray out = inspect.readAllStandardOutput();
  const QJsonObject json = QJsonDocument::fromJson(out.mid(out.indexOf('{'))).object();
  bool found = false;
  for (const QJsonValue& object : json[QStringLiteral("objects")].toArray()) {
    if (object[QStringLiteral("name")].toString() != QStringLiteral("flash_done")) continue;
    found = true;
    EXPECT_FALSE(object[QStringLiteral("visible")].toBool());
  }
  EXPECT_TRUE(found) << out.left(400).toStdString();
}

}  // namespace
}  // namespace folio::test
