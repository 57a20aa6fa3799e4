/*
 * Checks how a label reacts to its keys (font, url, caption, auto_size, word_wrap, text_align,
 * html_title), mostly through a TSkLabel on the fixture's page_ changed with Apply. Two tests
 * build whole screens from text files through TSkStract instead. One shows that the colours and
 * fonts the keys set survive when a second screen puts a skin on the same window again. The other
 * shows that html_title tags an html view with the label's name. Messages recorded by the
 * fixture's platform stand for errors, so most screen tests expect none.
 */
#include <QApplication>
#include <gmock/gmock.h>

#include "objects/sk_label.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using LabelTest = ObjectsTest;

// One value for the url key and whether the label must then look like a link.
struct UrlCase {
  const char* value;
  bool link;
};

TEST_F(LabelTest, KeyColoursSurviveTheSkinThatALaterScreenSetsOnTheWindow) {
  // Two screens on one window, as the main window's start and page screens: the
  // second sets the form's skin on the window again after the first was built.
  const std::string sheet = "QLabel { background: transparent; border: none; }";
  // Both skins hold the same sheet, so the test turns only on the skin being set on the window a
  // second time, not on what the sheet says.
  dir_.Write("first.qss", sheet);
  dir_.Write("second.qss", sheet);
  dir_.Write("first.txt",
             Cp("[f]\ntype=form\nskin=first.qss\n"
                "[heading]\ntype=label\nwidth=200\nheight=30\ncaption=Заголовок\nfont=Sans*14*#FFFFFF*b\n"
                "[link]\ntype=label\ntop=40\ncaption=Ссылка\nurl=1\n"
                "[band]\ntype=parent_panel\ntop=80\nwidth=50\nheight=20\ncolor=#102030\n"));
  dir_.Write("second.txt", Cp("[g]\ntype=form\nskin=second.qss\n[other]\ntype=label\n"));
  SetProgramFolder(dir_.Folder());
  TSkStract first(window_, "first.txt");
  first.Build();
  window_.show();
  QApplication::processEvents();
  // The second screen is built while the first is already shown, so its skin reaches a window
  // whose first screen's widgets are already styled.
  TSkStract second(window_, "second.txt");
  second.Build();
  first.Activate();
  QApplication::processEvents();
  EXPECT_THAT(platform_.Recorded().Messages(), ::testing::IsEmpty());

  QuietLookups quiet(first);
  QWidget* heading = first.GetControl("heading")->Widget();
  EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_TRUE(heading->font().bold());
  EXPECT_EQ(heading->font().pointSize(), 14);
  // url=1 forces pure blue on the link, whatever colour it had.
  EXPECT_EQ(first.GetControl("link")->Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(first.GetControl("band")->Widget()->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
  // What the reader sees: white letters.
  const QImage shown = Rendering(*heading);
  // The palette alone could hold white while nothing white is drawn, so the rendered image is
  // scanned until any pure white pixel turns up.
  bool white = false;
  for (int y = 0; y < shown.height() && !white; ++y) {
    for (int x = 0; x < shown.width() && !white; ++x)
      white = QColor(shown.pixel(x, y)) == QColor(255, 255, 255);
  }
  EXPECT_TRUE(white);
}

TEST_F(LabelTest, UrlLooksLikeALinkOrLikePlainText) {
  // Only "1" and "TRUE" turn the link on; a word such as "link" counts as off, like "0".
  const UrlCase cases[] = {{"1", true}, {"TRUE", true}, {"0", false}, {"link", false}, {"", false}};
  // A label that is not a link gets the application's default text colour, so the red from the
  // font key is gone too.
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  for (const UrlCase& c : cases) {
    TSkLabel label(&page_);
    ASSERT_TRUE(Apply(label, "font", "**#FF0000*bi"));  // a style and colour the key must override
    ASSERT_TRUE(Apply(label, "url", c.value));
    EXPECT_EQ(label.font().underline(), c.link) << c.value;
    EXPECT_EQ(label.palette().color(QPalette::WindowText), c.link ? QColor(0, 0, 255) : windowText)
        << c.value;
    // WA_SetCursor is set only when the label sets its own cursor, here the pointing hand for a
    // link.
    EXPECT_EQ(label.testAttribute(Qt::WA_SetCursor), c.link) << c.value;
    if (c.link) {
      EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
      EXPECT_TRUE(label.font().bold() && label.font().italic()) << "a link keeps its other styles";
    } else {
      EXPECT_FALSE(label.font().bold() || label.font().italic()) << "plain text has no style";
    }
  }
}

TEST_F(LabelTest, UrlOffAfterOnRestoresPlainText) {
  TSkLabel label(&page_);
  ASSERT_TRUE(Apply(label, "url", "1"));
  ASSERT_TRUE(Apply(label, "url", "0"));
  EXPECT_FALSE(label.font().underline());
  EXPECT_FALSE(label.testAttribute(Qt::WA_SetCursor));
  // Switching url off puts back the application's colour, not whatever the label had before the
  // link.
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
}

TEST_F(LabelTest, CaptionIsPlainText) {
  TSkLabel label(&page_);
  ASSERT_TRUE(Apply(label, "caption", "<b>Глава</b>"));
  // Markup stays in the text as written, because the format is forced to plain text.
  EXPECT_EQ(label.text(), QStringLiteral("<b>Глава</b>"));
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST_F(LabelTest, AutoSizeFollowsTheCaptionOnlyWhenOn) {
  TSkLabel label(&page_);
  // At 40 by 20 this caption does not fit, which makes any growth from auto_size show.
  label.SetBounds({5, 5, 40, 20});
  ASSERT_TRUE(Apply(label, "caption", "A rather long caption for a label"));
  EXPECT_EQ(label.size(), QSize(40, 20)) << "labels keep their size when made";

  ASSERT_TRUE(Apply(label, "auto_size", "1"));
  EXPECT_EQ(label.size(), label.sizeHint());
  EXPECT_GT(label.width(), 40);
  EXPECT_EQ(label.pos(), QPoint(5, 5));
  // The reference bounds take the new width, so later layout works from the fitted size rather
  // than the old 40.
  EXPECT_EQ(label.ReferenceBounds().width, label.width());

  // Family left empty, only the point size changes, to 30.
  ASSERT_TRUE(Apply(label, "font", "*30"));
  EXPECT_EQ(label.size(), label.sizeHint()) << "a new font resizes it too";

  label.SetBounds({5, 5, 60, 20});
  // New bounds of 60 wide come first; with wrapping on, auto_size keeps that width and fits only
  // the height.
  ASSERT_TRUE(Apply(label, "word_wrap", "1"));
  EXPECT_EQ(label.width(), 60) << "wrapped, only the height follows";
  EXPECT_EQ(label.height(), label.heightForWidth(60));
  // More than two lines high at 30 points shows the long caption really wraps at 60 pixels.
  EXPECT_GT(label.height(), 2 * QFontMetrics(label.font()).height());
}

TEST_F(LabelTest, TextAlignKeepsTheTopLayout) {
  TSkLabel label(&page_);
  // "middle" is taken as horizontal centring, like "center"; each case must keep AlignTop as the
  // vertical part.
  const std::pair<const char*, Qt::Alignment> cases[] = {{"right", Qt::AlignRight},
                                                         {"center", Qt::AlignHCenter},
                                                         {"left", Qt::AlignLeft},
                                                         {"middle", Qt::AlignHCenter}};
  for (const auto& [value, horizontal] : cases) {
    ASSERT_TRUE(Apply(label, "text_align", value));
    EXPECT_EQ(label.alignment(), horizontal | Qt::AlignTop) << value;
  }
}

TEST_F(LabelTest, HtmlTitleNamesTheLabelOnTheView) {
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n"
      "[view]\ntype=html\n"
      "[lblTitle]\ntype=label\nhtml_title=VIEW\n"
      "[lblLost]\ntype=label\nhtml_title=nowhere\n");
  QuietLookups quiet(engine);
  EXPECT_EQ(engine.GetComponent("view", ObjectKind::Html)->Widget()->property(kTitleLabelProperty).toString(),
            QStringLiteral("lblTitle"));
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  EXPECT_THAT(platform_.Recorded().Messages()[0].text, ::testing::HasSubstr("nowhere"));
}

}  // namespace
}  // namespace folio::test
