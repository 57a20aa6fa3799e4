// The sample manual tells one truth: the ratings table of the "Данные" window
// (data/ratings.txt), the ratings page, the checks after repair, the ripple chart
// and the pages that size transformers give the same figures. Its windows behave
// alike: every window the page screen opens closes on Esc; the media window says
// the clip has ended only when it has.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gmock/gmock.h>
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

// The text of the last cell of the first table row of a page that holds `name`.
QString PageCell(const QString& page, const QString& name) {
  const QString html = ReadSample(page);
  static const QRegularExpression rows(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cells(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  for (auto row = rows.globalMatch(html); row.hasNext();) {
    const QString text = row.next().captured(1);
    if (!text.contains(name)) continue;
    QString last;
    for (auto cell = cells.globalMatch(text); cell.hasNext();) last = cell.next().captured(1);
    return last.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  }
  ADD_FAILURE() << "no row " << name.toStdString() << " in " << page.toStdString();
  return {};
}

// The value of a parameter of the ratings table: the line after its name.
QString TableValue(const QString& name) {
  const QStringList lines = ReadSample(QStringLiteral("data/ratings.txt")).split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == name) return lines[i + 1];
  }
  ADD_FAILURE() << "no parameter " << name.toStdString() << " in data/ratings.txt";
  return {};
}

// The figures of a value with their units, in order: "±(0,2 % + 5 мА)" gives
// "0,2 %" and "5 мА".
std::vector<std::string> Figures(const QString& value) {
  static const QRegularExpression figure(QStringLiteral("(\\d+(?:,\\d+)?)\\s*(%|мВ|мА|ВА|В|А)(?!\\w)"));
  std::vector<std::string> out;
  for (auto match = figure.globalMatch(value); match.hasNext();) {
    const auto m = match.next();
    out.push_back((m.captured(1) + " " + m.captured(2)).toStdString());
  }
  return out;
}

double Number(const std::string& figure) {
  return std::stod(QString::fromStdString(figure).section(' ', 0, 0).replace(',', '.').toStdString());
}

// The first number with `unit` after `lead`, on the same line, in a file.
double NumberAfter(const QString& file, const QString& lead, const QString& unit) {
  const QRegularExpression pattern(QRegularExpression::escape(lead) +
                                   QStringLiteral("[^\\n]*?(?<!\\d)(\\d+(?:,\\d+)?)\\s*") +
                                   QRegularExpression::escape(unit));
  const auto match = pattern.match(ReadSample(file));
  EXPECT_TRUE(match.hasMatch()) << lead.toStdString() << " in " << file.toStdString();
  return match.captured(1).replace(',', '.').toDouble();
}

const QString kRatingsPage = QStringLiteral("pages/general/ratings.htm");

TEST(SampleDataTest, RatingsTableGivesTheFiguresOfTheRatingsPage) {
  struct Rating {
    const char* page;   // the row on the ratings page
    const char* table;  // the parameter of the ratings table
  } const ratings[] = {
      {"Погрешность установки напряжения", "Погрешность установки U"},
      {"Погрешность установки тока", "Погрешность установки I"},
      {"Нестабильность при изменении нагрузки", "Нестабильность по нагрузке"},
      {"Нестабильность при изменении напряжения сети", "Нестабильность по сети"},
      {"Пульсации и шум", "Пульсации и шум"},
      {"Потребляемая мощность", "Мощность, потребляемая от сети"},
  };
  for (const Rating& rating : ratings) {
    const std::vector<std::string> page = Figures(PageCell(kRatingsPage, QString::fromUtf8(rating.page)));
    EXPECT_FALSE(page.empty()) << rating.page;
    EXPECT_EQ(Figures(TableValue(QString::fromUtf8(rating.table))), page) << rating.table;
  }
}

TEST(SampleDataTest, ChecksAfterRepairUseTheRatings) {
  struct Check {
    const char* testing;  // the row of the checks after repair
    const char* page;     // the row on the ratings page
  } const checks[] = {
      {"Погрешность установки U", "Погрешность установки напряжения"},
      {"Погрешность установки I", "Погрешность установки тока"},
      {"Пульсации</td>", "Пульсации и шум"},
  };
  for (const Check& check : checks) {
    const std::vector<std::string> rated = Figures(PageCell(kRatingsPage, QString::fromUtf8(check.page)));
    for (const std::string& figure :
         Figures(PageCell(QStringLiteral("pages/service/testing.htm"), QString::fromUtf8(check.testing)))) {
      EXPECT_THAT(rated, ::testing::Contains(figure)) << check.testing;
    }
  }
}

TEST(SampleDataTest, RippleLimitAndChartAgreeWithTheRatings) {
  // The ratings page gives the ripple as RMS, then peak to peak.
  const std::vector<std::string> ripple = Figures(PageCell(kRatingsPage, QStringLiteral("Пульсации и шум")));
  ASSERT_EQ(ripple.size(), 2u);
  const double peakToPeak = Number(ripple[1]);
  EXPECT_EQ(NumberAfter(QStringLiteral("pages/steps/ripple.htm"), QStringLiteral("Допустимо не более"),
                        QStringLiteral("мВ")),
            peakToPeak);
  EXPECT_EQ(NumberAfter(QStringLiteral("../interface/struct_data.txt"), QStringLiteral("Норма — не более"),
                        QStringLiteral("мВ")),
            peakToPeak);
  // The chart shows a sound unit: every bar within the limit.
  const QStringList bars = ReadSample(QStringLiteral("data/ripple.txt")).split('\n', Qt::SkipEmptyParts);
  EXPECT_FALSE(bars.isEmpty());
  for (const QString& bar : bars) {
    EXPECT_LE(bar.section('=', 1).trimmed().replace(',', '.').toDouble(), peakToPeak) << bar.toStdString();
  }
}

TEST(SampleDataTest, TransformersCarryThePowerTheUnitDraws) {
  const std::vector<std::string> power =
      Figures(PageCell(kRatingsPage, QStringLiteral("Потребляемая мощность")));
  ASSERT_EQ(power.size(), 1u);
  const double drawn = Number(power[0]);
  EXPECT_GE(NumberAfter(QStringLiteral("pages/ref/parts_power.htm"),
                        QStringLiteral("Трансформатор тороидальный"), QStringLiteral("ВА")),
            drawn);
  for (const char* page : {"pages/safety/tools.htm", "pages/safety/safety.htm"}) {
    EXPECT_GE(NumberAfter(QString::fromUtf8(page), QStringLiteral("не менее"), QStringLiteral("ВА")), drawn)
        << page << ": the isolation transformer";
  }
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
