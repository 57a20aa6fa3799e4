// Diagrams: keys before and after "load", the bars, their geometry and painting,
// and bad data files.

#include <QJsonArray>
#include <QLocale>
#include <gmock/gmock.h>

#include "objects/sk_diagram.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;

// Builds a form with one diagram "d" and records the archive's messages, so tests can check both
// the bars' geometry and the file error texts.
class DiagramTest : public ObjectsTest {
 protected:
  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    // Archive messages go into the recorded platform messages, which MessageTexts reads. TearDown
    // unhooks the sink only after the base teardown.
    SetArchiveMessageSink(&platform_.Messages());
    // Three bars, one per "caption=value" line; the middle value is written with a decimal comma.
    dir_.Write("ripple.txt", Cp("0 %=4\n50 %=12,5\n100 %=25\n"));
  }
  void TearDown() override {
    ObjectsTest::TearDown();
    SetArchiveMessageSink(nullptr);
  }

  // The diagram reads its file from the disk by the name given: a full path here.
  TskDiagram& Build(const std::string& keys) {
    TSkStract& engine =
        BuildScreen("[main]\ntype=form\n[d]\ntype=diagram\nleft=10\ntop=10\nwidth=304\n" + keys);
    auto* diagram = dynamic_cast<TskDiagram*>(engine.GetComponent("d", ObjectKind::Diagram));
    EXPECT_NE(diagram, nullptr);
    return *diagram;
  }
  // The folder is converted to UTF-8 and the name appended, giving the full path the key needs.
  std::string File(const char* name) const { return Cp1251ToUtf8(dir_.Folder()) + name; }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(message.text));
    return texts;
  }
};

TEST_F(DiagramTest, KeysBeforeLoadShapeEveryBar) {
  TskDiagram& diagram =
      Build("height_line=30\ncolor_polosa=#00FF00\nmargin=2\nmax=500\nload=" + File("ripple.txt") + "\n");
  ASSERT_EQ(diagram.Bars().size(), 3u);
  EXPECT_EQ(diagram.height(), 90);
  EXPECT_EQ(diagram.Maximum(), 25) << "the load starts the maximum again";
  QJsonObject out;
  diagram.Describe(out);
  const QJsonArray bars = out["bars"].toArray();
  const QJsonObject full = bars[2].toObject();
  EXPECT_EQ(full["caption"].toString(), "100 %");
  EXPECT_EQ(full["x"].toInt(), 2);
  // The third bar's row starts at 2 * 30 = 60, and the 2-pixel margin puts it at 62.
  EXPECT_EQ(full["y"].toInt(), 62);
  // The diagram is 304 wide, so a bar equal to the maximum ends at 304 - 2 * 2 = 300.
  EXPECT_EQ(full["x"].toInt() + full["width"].toInt(), 300)
      << "the largest value ends 2 margins from the right";
  EXPECT_EQ(full["height"].toInt(), 24);
  EXPECT_EQ(full["color"].toString(), "#00FF00");
  const QJsonObject half = bars[1].toObject();
  EXPECT_EQ(half["value"].toDouble(), 12.5);
  // 12.5 is half the maximum of 25, so the bar ends at half of 300.
  EXPECT_EQ(half["x"].toInt() + half["width"].toInt(), 150);

  // After the load "max" can only raise the maximum; the bars follow.
  ASSERT_TRUE(Apply(diagram, "max", "20"));
  EXPECT_EQ(diagram.Maximum(), 25);
  ASSERT_TRUE(Apply(diagram, "max", "50"));
  // With the maximum raised to 50, the 25 bar covers half the width and ends at 150.
  EXPECT_EQ(diagram.Bars()[2]->Layout().bar.Right(), 150);
}

TEST_F(DiagramTest, ColoursAfterLoadMissTheBarsButFontsReachThem) {
  TskDiagram& diagram =
      Build("load=" + File("ripple.txt") + "\ncolor_polosa=#00FF00\nfont_caption=*14*#000000*\n");
  // A colour key after the load leaves the bars at their red default. Fonts are reached through
  // the bars' fonts pointer, so the later font key shows in every bar.
  EXPECT_EQ(diagram.Bars()[0]->barColour, QColor(Qt::red));
  EXPECT_EQ(diagram.Bars()[0]->fonts->caption.pointSize(), 14);
  EXPECT_EQ(diagram.Bars()[0]->fonts->captionColour, QColor(Qt::black));
}

TEST_F(DiagramTest, ValuesAreWrittenWithTheManualsDecimalCommaWhateverTheLocale) {
  TskDiagram& diagram = Build("load=" + File("ripple.txt") + "\n");
  // The default locale is saved and restored after the loop so later tests are unaffected.
  const QLocale was;
  for (const QLocale::Language language : {QLocale::English, QLocale::Russian, QLocale::C}) {
    QLocale::setDefault(QLocale(language));
    SCOPED_TRACE(QLocale().name().toStdString());
    EXPECT_EQ(diagram.Bars()[1]->ValueText(), "12,5");
    EXPECT_EQ(diagram.Bars()[2]->ValueText(), "25");
  }
  QLocale::setDefault(was);
}

TEST_F(DiagramTest, ZeroValueDrawsNoBar) {
  dir_.Write("zero.txt", "none=0\nless=-3\n");
  TskDiagram& diagram = Build("load=" + File("zero.txt") + "\n");
  ASSERT_EQ(diagram.Bars().size(), 2u);
  // Neither 0 nor -3 raises the maximum above 0.
  EXPECT_EQ(diagram.Maximum(), 0);
  const QImage image = Rendering(*diagram.Bars()[0]);
  for (int x = 0; x < image.width(); ++x) {
    // Row 10 crosses where a bar would be painted; no pixel may have the default red bar colour.
    ASSERT_NE(QColor(image.pixel(x, 10)), QColor(Qt::red)) << x;
  }
  EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 1)), QColor(0xC0, 0xC0, 0xC0))
      << "separator";
  EXPECT_EQ(diagram.Bars()[0]->ValueText().toStdString().substr(0, 1), "0");
}

TEST_F(DiagramTest, BadFilesAreReportedAndAMissingOneChangesNothing) {
  dir_.Write("bad.txt", "a=1\nb=x\nno equals\n");
  TskDiagram& diagram = Build("load=" + File("ripple.txt") + "\n");
  // A missing file only reports and keeps the three ripple bars. A bad file still replaces them,
  // its unreadable "x" read as 0.
  ASSERT_TRUE(Apply(diagram, "load", File("missing.txt")));
  EXPECT_EQ(diagram.Bars().size(), 3u);
  ASSERT_TRUE(Apply(diagram, "load", File("bad.txt")));
  EXPECT_EQ(diagram.Bars().size(), 3u);
  EXPECT_EQ(diagram.Bars()[1]->Value(), 0);
  const std::string bad = File("bad.txt");
  EXPECT_THAT(MessageTexts(), ElementsAre("Cannot open file \"" + File("missing.txt") + "\"",
                                          "Файл данных " + bad +
                                              ", строка 2: значение не число: x\r\n"
                                              "Файл данных " +
                                              bad + ", строка 3: нет знака \"=\""));
}

}  // namespace
}  // namespace folio::test
