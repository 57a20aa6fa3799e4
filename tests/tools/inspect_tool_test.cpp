// folio-inspect seen from outside: the JSON it prints for small screens.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "../core/test_support.h"
#include "core/files/pack_writer.h"

namespace folio::test {
namespace {

// One folio-inspect run as the tests read it: the exit code, standard output parsed as a JSON
// object, and standard error as UTF-8 text to print when an expectation fails.
struct InspectRun {
  int exitCode = -1;
  QJsonObject json;
  QString errors;
};

// Runs FOLIO_INSPECT with "--data DIR" placed before the caller's arguments, so every screen and
// file the arguments name is looked up in dir. The wait is capped at 60000 ms, and the exit code
// and both outputs are read whether or not the process finished by then.
InspectRun Inspect(const TempDir& dir, const QStringList& arguments) {
  QProcess process;
  process.setProgram(QStringLiteral(FOLIO_INSPECT));
  process.setArguments(QStringList{"--data", QString::fromStdString(dir.Native())} + arguments);
  process.start();
  process.waitForFinished(60000);
  InspectRun run;
  run.exitCode = process.exitCode();
  // Output that is not a JSON object parses to an empty object, so later lookups give empty
  // strings and zeros and the expectations fail instead of crashing.
  run.json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  run.errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Returns the first entry of the report's "objects" array whose "name" matches. With no match it
// returns an empty object, whose fields read as "", 0 or false.
QJsonObject ObjectNamed(const QJsonObject& json, const QString& name) {
  for (const QJsonValue& value : json["objects"].toArray()) {
    if (value.toObject()["name"].toString() == name) return value.toObject();
  }
  return {};
}

// A screen in the viewer's section format, passed through Cp before it is written. Only the
// panels, the button and the bad section become candidate objects: [main] is the form and [keys]
// holds hot keys. [bad] names an unknown type, "buton", and is the source of the one error message
// the next test expects.
constexpr const char* kScreen =
    "[main]\r\ntype=form\r\ncaption=Проверка\r\nwidth=400\r\nheight=300\r\n"
    "[keys]\r\ntype=hot_key\r\nopen=Ctrl+O*visible*p1*0\r\n"
    "[p1]\r\ntype=panel\r\nalign=top\r\nheight=40\r\n"
    "[b1]\r\ntype=button\r\nmaster=p1\r\nleft=4\r\ntop=5\r\nwidth=80\r\nheight=24\r\ncaption=Назад\r\n"
    "font=*11**b\r\n"
    "[p2]\r\ntype=panel\r\nalign=client\r\n"
    "[bad]\r\ntype=buton\r\n";

// The form section gives the window's caption and size. The objects list keeps file order p1, b1,
// p2 and leaves out the form, the hot-key section and the object whose type is unknown.
TEST(InspectToolTest, ReportsObjectsMessagesWindowAndHotKeys) {
  TempDir dir;
  dir.Write("screen.txt", Cp(kScreen));
  const InspectRun run = Inspect(dir, {"screen.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

  const QJsonObject window = run.json["window"].toObject();
  EXPECT_EQ(window["caption"].toString(), QString::fromUtf8("Проверка"));
  EXPECT_EQ(window["width"].toInt(), 400);
  EXPECT_EQ(window["height"].toInt(), 300);
  EXPECT_EQ(window["state"].toString(), "normal");

  QStringList order;
  for (const QJsonValue& value : run.json["objects"].toArray()) order << value.toObject()["name"].toString();
  EXPECT_EQ(order, (QStringList{"p1", "b1", "p2"}));

  // "master=p1" makes p1 the parent. "font=*11**b" is read as size 11 and bold, as the two font
  // expectations check.
  const QJsonObject b1 = ObjectNamed(run.json, "b1");
  EXPECT_EQ(b1["type"].toString(), "button");
  EXPECT_EQ(b1["parent"].toString(), "p1");
  EXPECT_EQ(b1["x"].toInt(), 4);
  EXPECT_EQ(b1["y"].toInt(), 5);
  EXPECT_EQ(b1["caption"].toString(), QString::fromUtf8("Назад"));
  EXPECT_EQ(b1["font"].toObject()["size"].toInt(), 11);
  EXPECT_TRUE(b1["font"].toObject()["bold"].toBool());
  // p2 fills what the top panel leaves of the 300-pixel client area, so y is 40 and height is 300
  // - 40 = 260.
  const QJsonObject p2 = ObjectNamed(run.json, "p2");
  EXPECT_EQ(p2["align"].toString(), "client");
  EXPECT_EQ(p2["y"].toInt(), 40);
  EXPECT_EQ(p2["height"].toInt(), 260);

  // The one message is the unknown type of [bad]. Its text starts with the screen's file name
  // followed by CRLF.
  const QJsonArray messages = run.json["messages"].toArray();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].toObject()["kind"].toString(), "error");
  EXPECT_EQ(messages[0].toObject()["text"].toString(),
            QString::fromUtf8("screen.txt\r\nMakeObject. Объект bad имеет неизвестный тип buton"));

  // "open=Ctrl+O*visible*p1*0" is split at its first '*': the part before it is the shortcut and
  // the rest is kept whole as the action.
  const QJsonArray hotkeys = run.json["hotkeys"].toArray();
  ASSERT_EQ(hotkeys.size(), 1);
  EXPECT_EQ(hotkeys[0].toObject()["shortcut"].toString(), "Ctrl+O");
  EXPECT_EQ(hotkeys[0].toObject()["action"].toString(), "visible*p1*0");
  EXPECT_EQ(hotkeys[0].toObject()["page"].toInt(), 0);
}

// Each --run runs in order, and "//" chains actions within one --run. visible*p1*0 hides p1. From
// go_main on, the rest of that chain is reported as one string under "host" rather than run here.
// "test*x" adds a plain message.
TEST(InspectToolTest, RunsActionsAndReportsHandOvers) {
  TempDir dir;
  dir.Write("screen.txt", Cp(kScreen));
  const InspectRun run =
      Inspect(dir, {"--run", "visible*p1*0//go_main//visible*p2*0", "--run", "test*x", "screen.txt"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_FALSE(ObjectNamed(run.json, "p1")["visible"].toBool());
  EXPECT_TRUE(ObjectNamed(run.json, "p2")["visible"].toBool());
  EXPECT_EQ(run.json["host"].toArray(), (QJsonArray{"go_main//visible*p2*0"}));
  const QJsonArray messages = run.json["messages"].toArray();
  EXPECT_EQ(messages.last().toObject()["text"].toString(), "x*");
  EXPECT_EQ(messages.last().toObject()["kind"].toString(), "plain");
}

// The page has 120 paragraphs so that the print preview spans at least two sheets.
// struct_print.txt is the screen the preview window is built from. Its three sp_button actions
// come back under "buttons", each set to true.
TEST(InspectToolTest, ReportsAPreviewOpenedByAnAction) {
  TempDir dir;
  dir.Write("screen.txt", Cp("[s]\r\ntype=form\r\n[view]\r\ntype=html\r\nalign=client\r\nload=page.htm\r\n"));
  std::string page = "<html><body>";
  for (int i = 0; i < 120; ++i)
    page += "<p>Line " + std::to_string(i) + " of a page long enough for several sheets.</p>";
  dir.Write("page.htm", page + "</body></html>");
  dir.Write("struct_print.txt",
            "[p]\r\ntype=form\r\n[bar]\r\ntype=panel\r\nalign=top\r\nheight=30\r\n"
            "[n]\r\ntype=sp_button\r\nmaster=bar\r\naction=next_page\r\n"
            "[l]\r\ntype=sp_button\r\nmaster=bar\r\naction=last_page\r\n"
            "[t]\r\ntype=sp_button\r\nmaster=bar\r\naction=two_page\r\n"
            "[ScrollBox]\r\ntype=scroll_box\r\nalign=client\r\n");
  // html_preview*view opens the preview of the html object "view". The report gains "preview" and
  // a modal entry for the preview window's caption, while its "objects" still hold only the
  // screen's own object.
  const InspectRun run = Inspect(dir, {"--run", "html_preview*view", "screen.txt"});
  ASSERT_EQ(run.exitCode, 0);
  const QJsonObject preview = run.json["preview"].toObject();
  EXPECT_GE(preview["pages"].toInt(), 2);
  EXPECT_EQ(preview["page"].toInt(), 1);
  EXPECT_GT(preview["zoom"].toDouble(), 0);
  EXPECT_FALSE(preview["two_pages"].toBool());
  EXPECT_EQ(preview["orientation"].toString(), "portrait");
  EXPECT_EQ(preview["buttons"].toObject(),
            (QJsonObject{{"next_page", true}, {"last_page", true}, {"two_page", true}}));
  EXPECT_EQ(run.json["modal"].toArray(), (QJsonArray{QString::fromUtf8("Предварительный просмотр")}));
  // What the report held before stays: the screen's own objects.
  EXPECT_EQ(run.json["objects"].toArray().size(), 1);
}

// table.txt serves both a grid and an html_grid. In the grid its cell lines fill rows, so the
// third cell "5" is row 1, column 0, and color_fix shows on row 0's cells. The html_grid renders
// the same cell with a white background.
TEST(InspectToolTest, ReportsTablesCheckedTreesAndDiagrams) {
  TempDir dir;
  dir.Write("table.txt", "2#2\nU\nI\n5\n2\n");
  dir.Write("steps.txt", "Steps\n\tZero;zero.htm\n");
  dir.Write("bars.txt", "a=10\nb=5\n");
  dir.Write("screen.txt",
            "[s]\r\ntype=form\r\nwidth=500\r\nheight=400\r\n"
            "[g]\r\ntype=grid\r\nload=table.txt\r\ncolor_fix=#FF0000\r\n"
            "[t]\r\ntype=html_grid\r\nload=table.txt\r\n"
            "[c]\r\ntype=tree_ex\r\ncheck=1\r\nload=steps.txt\r\n"
            "[d]\r\ntype=diagram\r\nwidth=104\r\nload=bars.txt\r\n");
  // treeex_go*c*zero.htm selects the tree's entry for zero.htm. Its check box stays unchecked, and
  // the top entry "Steps" is reported expanded.
  const InspectRun run = Inspect(dir, {"--run", "treeex_go*c*zero.htm", "screen.txt"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(ObjectNamed(run.json, "g")["cells"].toArray()[1].toArray()[0].toString(), "5");
  EXPECT_EQ(ObjectNamed(run.json, "g")["cellColors"].toArray()[0].toArray()[1].toString(), "#FF0000");
  EXPECT_TRUE(ObjectNamed(run.json, "t")["html"].toString().contains("<td bgcolor=\"#FFFFFF\">5</td>"));
  // The tab before "Zero" makes it a level-1 child, giving two items in all.
  const QJsonArray items = ObjectNamed(run.json, "c")["items"].toArray();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[1].toObject()["file"].toString(), "zero.htm");
  EXPECT_EQ(items[1].toObject()["level"].toInt(), 1);
  EXPECT_FALSE(items[1].toObject()["checked"].toBool());
  EXPECT_TRUE(items[0].toObject()["expanded"].toBool());
  // Each "caption=value" line of bars.txt is one bar, and its caption is the text before '='.
  const QJsonArray bars = ObjectNamed(run.json, "d")["bars"].toArray();
  ASSERT_EQ(bars.size(), 2);
  EXPECT_EQ(bars[1].toObject()["caption"].toString(), "b");
  EXPECT_EQ(bars[1].toObject()["width"].toInt(), 48);  // (104 - 4) / 2 - 2
  EXPECT_EQ(bars[1].toObject()["color"].toString(), "#FF0000");
}

// A 24-bit bitmap of 2 x 1 pixels.
std::string TinyBitmap() {
  // Writes value as `bytes` little-endian bytes, low byte first, as BMP header fields are stored;
  // le(62, 4) gives 3E 00 00 00.
  const auto le = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  // File header: the total size 62 is 14 header bytes, plus a 40-byte info header, plus 8 pixel
  // bytes. The pixel data offset is 54 = 14 + 40.
  std::string bmp = "BM" + le(62, 4) + le(0, 4) + le(54, 4);
  // Info header: size 40, width 2, height 1, one plane, 24 bits per pixel, no compression, image
  // size 8, both resolution fields 2835, and no palette entries.
  bmp += le(40, 4) + le(2, 4) + le(1, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(8, 4) + le(2835, 4) +
         le(2835, 4) + le(0, 4) + le(0, 4);
  // One row of two 3-byte pixels is 6 bytes, padded to 8 because BMP rows are kept to multiples of
  // four bytes. This matches the image size of 8 and the file size of 62.
  return bmp + std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
}

// The image object reports the picture's own size, 2 x 1, separately from the control's 10 x 10.
// The strip counts one entry per line of list.txt, starts at index 0 and has an empty "current".
TEST(InspectToolTest, ReportsPicturesAndStrips) {
  TempDir dir;
  dir.Write("pic.bmp", TinyBitmap());
  dir.Write("list.txt", "t1.bmp=a.bmp;first\r\nt2.bmp=b.bmp\r\n");
  dir.Write("screen.txt",
            Cp("[s]\r\ntype=form\r\n[img]\r\ntype=image\r\nwidth=10\r\nheight=10\r\nload=pic.bmp\r\n"
               "[strip]\r\ntype=list_img\r\ntop=20\r\nwidth=200\r\nheight=60\r\nload=list.txt\r\n"));
  const InspectRun run = Inspect(dir, {"screen.txt"});
  ASSERT_EQ(run.exitCode, 0);
  const QJsonObject image = ObjectNamed(run.json, "img");
  EXPECT_EQ(image["file"].toString(), "pic.bmp");
  EXPECT_EQ(image["picture_width"].toInt(), 2);
  EXPECT_EQ(image["picture_height"].toInt(), 1);
  EXPECT_EQ(image["width"].toInt(), 10);
  const QJsonObject strip = ObjectNamed(run.json, "strip");
  EXPECT_EQ(strip["count"].toInt(), 2);
  EXPECT_EQ(strip["index"].toInt(), 0);
  EXPECT_EQ(strip["current"].toString(), "");
}

// The screen exists only inside interface.dat, written with BuildArchive; error receives the
// reason if packing fails. Asking for PACKED.TXT in upper case still finds packed.txt, so the
// archive lookup here does not depend on letter case.
TEST(InspectToolTest, ReadsScreensFromTheArchiveBesideThem) {
  TempDir dir;
  std::string error;
  const std::optional<std::string> archive = BuildArchive(
      {{"packed.txt", Cp("[f]\r\ntype=form\r\ncaption=Из архива\r\n[only]\r\ntype=label\r\n"), true}}, error);
  ASSERT_TRUE(archive);
  dir.Write("interface.dat", *archive);
  const InspectRun run = Inspect(dir, {"PACKED.TXT"});
  EXPECT_EQ(run.json["window"].toObject()["caption"].toString(), QString::fromUtf8("Из архива"));
  EXPECT_EQ(run.json["objects"].toArray().size(), 1);
  EXPECT_TRUE(run.json["messages"].toArray().isEmpty());
}

// List files hold "text;value" lines. In fuses.txt three lines give two combo items, and the
// second item has an empty value. combo_load reloads the combo and selects item 0, so its value is
// f05. The list box has no selection (-1). The spin edit starts at its min of 2.
TEST(InspectToolTest, DescribesTheStateOfInputControls) {
  TempDir dir;
  dir.Write("fuses.txt", Cp("0,5 А;f05\r\n;пропущено\r\n2 А\r\n"));
  dir.Write("parts.txt", Cp("Резистор R12#;#r12\r\nДиод VD3\r\n"));
  dir.Write("inputs.txt", Cp("[f]\r\ntype=form\r\n"
                             "[chk]\r\ntype=check_box\r\ncheck=1\r\n"
                             "[combo]\r\ntype=combo_box\r\nload=fuses.txt\r\n"
                             "[list]\r\ntype=list_box\r\nload=parts.txt\r\n"
                             "[edit]\r\ntype=edit_box\r\nonly_number=1\r\n"
                             "[spin]\r\ntype=spin_edit\r\nmin=2\r\nmax=9\r\n"));
  const InspectRun run = Inspect(dir, {"--run", "combo_load*combo*fuses.txt", "inputs.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

  EXPECT_TRUE(ObjectNamed(run.json, "chk")["checked"].toBool());
  EXPECT_EQ(ObjectNamed(run.json, "chk")["caption"].toString(), "chk");
  const QJsonObject combo = ObjectNamed(run.json, "combo");
  const QJsonArray comboItems = combo["items"].toArray();
  ASSERT_EQ(comboItems.size(), 2);
  EXPECT_EQ(comboItems[0].toObject()["text"].toString(), QString::fromUtf8("0,5 А"));
  EXPECT_EQ(comboItems[0].toObject()["value"].toString(), "f05");
  EXPECT_EQ(comboItems[1].toObject()["value"].toString(), "");
  EXPECT_EQ(combo["selected"].toInt(), 0);
  EXPECT_EQ(combo["value"].toString(), "f05");
  const QJsonObject list = ObjectNamed(run.json, "list");
  EXPECT_EQ(list["items"].toArray().size(), 2);
  EXPECT_EQ(list["items"].toArray()[0].toObject()["value"].toString(), "r12");
  EXPECT_EQ(list["selected"].toInt(), -1);
  EXPECT_EQ(ObjectNamed(run.json, "edit")["text"].toString(), "");
  EXPECT_EQ(ObjectNamed(run.json, "edit")["min"].toInt(), 0);
  const QJsonObject spin = ObjectNamed(run.json, "spin");
  EXPECT_EQ(spin["value"].toInt(), 2);
  EXPECT_EQ(spin["min"].toInt(), 2);
  EXPECT_EQ(spin["max"].toInt(), 9);
  EXPECT_TRUE(run.json["messages"].toArray().isEmpty());
}

// A screen that is not found still exits with 0 and reports two messages instead of failing. Bad
// usage exits with 2: a --size without the WIDTHxHEIGHT form seen in the next test, or no screen
// at all.
TEST(InspectToolTest, MissingScreenAndBadUsage) {
  TempDir dir;
  const InspectRun missing = Inspect(dir, {"nowhere.txt"});
  EXPECT_EQ(missing.exitCode, 0);
  const QJsonArray messages = missing.json["messages"].toArray();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0].toObject()["text"].toString(), QString::fromUtf8("Не найден файл \r\nnowhere.txt"));
  EXPECT_EQ(messages[1].toObject()["text"].toString(),
            QString::fromUtf8("Нету данных в nowhere.txt. Это безусловно End..."));

  EXPECT_EQ(Inspect(dir, {"--size", "12", "x.txt"}).exitCode, 2);
  EXPECT_EQ(Inspect(dir, {}).exitCode, 2);
}

// The client area is the size asked for, also beyond the (offscreen) screen: the
// inspector's window is not fitted onto the screen.
TEST(InspectToolTest, SizeGivesExactlyThatClientArea) {
  // The client-aligned panel tracks the width asked for, including 2400x1600, which is larger than
  // the offscreen screen.
  TempDir dir;
  dir.Write("screen.txt", Cp("[main]\r\ntype=form\r\n[p]\r\ntype=panel\r\nalign=client\r\n"));
  for (const QSize size : {QSize(640, 400), QSize(1000, 455), QSize(2400, 1600)}) {
    const QString asked = QString::number(size.width()) + "x" + QString::number(size.height());
    SCOPED_TRACE(asked.toStdString());
    const InspectRun run = Inspect(dir, {"--size", asked, "screen.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject window = run.json["window"].toObject();
    EXPECT_EQ(window["width"].toInt(), size.width());
    EXPECT_EQ(window["height"].toInt(), size.height());
    EXPECT_EQ(ObjectNamed(run.json, "p")["width"].toInt(), size.width()) << "the screen fills it";
  }
}

// "--wait 1500" lets the players run before the report is taken, so the sound's position is past 0
// within its 2000 ms length. The flash clip has 36 frames at 12 per second, so its frame lies in
// 0..35. Through track_bar=bar, the track bar's max is the last frame, 35.
TEST(InspectToolTest, ReportsPlayersAfterWaiting) {
  TempDir dir;
  dir.Write("media/tone.ogg", ReadFile(FOLIO_SAMPLE_MANUAL "/media/tone.ogg"));
  dir.Write("media/clip.swf", ReadFile(FOLIO_SAMPLE_MANUAL "/media/clip.swf"));
  dir.Write("screen.txt", Cp("[main]\r\ntype=form\r\n[bar]\r\ntype=track_bar\r\n"
                             "[sound]\r\ntype=media\r\nload=media\\tone.ogg\r\n"
                             "[clip]\r\ntype=flash\r\nwidth=160\r\nheight=120\r\ntrack_bar=bar\r\n"
                             "load=media\\clip.swf\r\n"));
  const InspectRun run = Inspect(dir, {"--wait", "1500", "screen.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.json["messages"].toArray(), QJsonArray());

  const QJsonObject sound = ObjectNamed(run.json, "sound");
  EXPECT_TRUE(sound["file"].toString().endsWith("media\\tone.ogg")) << sound["file"].toString().toStdString();
  EXPECT_EQ(sound["length"].toInt(), 2000);
  EXPECT_GT(sound["position"].toInt(), 0);
  EXPECT_TRUE(sound["playing"].isBool());

  const QJsonObject clip = ObjectNamed(run.json, "clip");
  EXPECT_TRUE(clip["file"].toString().endsWith("media\\clip.swf")) << clip["file"].toString().toStdString();
  EXPECT_TRUE(clip["playing"].toBool());
  EXPECT_EQ(clip["frames"].toInt(), 36);
  EXPECT_EQ(clip["frame_rate"].toDouble(), 12.0);
  EXPECT_GE(clip["frame"].toInt(), 0);
  EXPECT_LE(clip["frame"].toInt(), 35);
  EXPECT_TRUE(clip["received"].isArray());
  EXPECT_EQ(ObjectNamed(run.json, "bar")["max"].toInt(), 35);
}

}  // namespace
}  // namespace folio::test

namespace folio::test {
namespace {

// reg_dat places stored settings under the --settings folder as Software/Folio/Inspect.ini. The
// fav menu gets its ';'-separated captions and actions, then the favourites, then the last_caption
// item. Its key Ctrl+O is the same as the hot-key section's. The tree's action "test*go*insert"
// becomes "test*go*FILE" in each favourite.
constexpr const char* kMenuScreen =
    "[main]\r\ntype=form\r\nreg_dat=Software\\Folio\\Inspect\r\n"
    "[keys]\r\ntype=hot_key\r\nsame=Ctrl+O*test*hot*key\r\n"
    "[fav]\r\ntype=pop_menu\r\ncaption=Открыть;Добавить\r\naction=test*open;tree_add_favorite*t\r\n"
    "key=Ctrl+O\r\nglob_action=nil\r\nfavorite=1\r\nlast_caption=Закрыть\r\nlast_action=form_close\r\ncheck="
    "0\r\n"
    "[hist]\r\ntype=pop_menu\r\nhistory_full=t\r\nglob_action=nil\r\n"
    "[t]\r\ntype=tree\r\nwidth=200\r\nheight=200\r\naction=test*go*insert\r\nload=contents.txt\r\n";

// The "items" of the named menu, or an empty array when no object has that name.
QJsonArray Items(const QJsonObject& json, const QString& menu) {
  return ObjectNamed(json, menu)["items"].toArray();
}

// The first --run visits scheme.htm and adds it as a favourite; the second visits intro.htm. This
// gives fav four items: Открыть, Добавить, Схема, Закрыть. The history holds both pages with
// intro.htm, the current one, checked.
TEST(InspectToolTest, MenusFavouritesAndSettingsSurviveBetweenRuns) {
  TempDir dir;
  TempDir settings;
  dir.Write("screen.txt", Cp(kMenuScreen));
  dir.Write("contents.txt", Cp("Введение;intro.htm\nСхема;scheme.htm\n"));
  const QStringList store{"--settings", QString::fromStdString(settings.Native())};

  const InspectRun first =
      Inspect(dir, store + QStringList{"--run", "tree_go*t*scheme.htm//tree_add_favorite*t", "--run",
                                       "tree_go*t*intro.htm", "screen.txt"});
  ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
  const QJsonArray items = Items(first.json, "fav");
  ASSERT_EQ(items.size(), 4);
  const QJsonObject open = items[0].toObject();
  EXPECT_EQ(open["caption"].toString(), QString::fromUtf8("Открыть"));
  EXPECT_EQ(open["shortcut"].toString(), "Ctrl+O");
  EXPECT_EQ(open["action"].toString(), "test*open");
  EXPECT_TRUE(open["checked"].toBool());
  EXPECT_TRUE(open["enabled"].toBool());
  EXPECT_TRUE(open["visible"].toBool());
  const QJsonObject favourite = items[2].toObject();
  EXPECT_EQ(favourite["caption"].toString(), QString::fromUtf8("Схема"));
  EXPECT_EQ(favourite["action"].toString(), "test*go*scheme.htm");
  EXPECT_EQ(favourite["key"].toString(), "test*go*scheme.htm");
  EXPECT_EQ(items[3].toObject()["caption"].toString(), QString::fromUtf8("Закрыть"));
  // The history menu as it would open now: the whole history, the current entry checked.
  const QJsonArray history = Items(first.json, "hist");
  ASSERT_EQ(history.size(), 2);
  EXPECT_EQ(history[0].toObject()["caption"].toString(), QString::fromUtf8("Введение"));
  EXPECT_TRUE(history[0].toObject()["checked"].toBool());
  EXPECT_EQ(history[1].toObject()["action"].toString(), "tree_go_history*t*1");
  // The menu's key comes first among the hot keys, before the hot-key section's.
  const QJsonArray hotkeys = first.json["hotkeys"].toArray();
  ASSERT_EQ(hotkeys.size(), 2);
  EXPECT_EQ(hotkeys[0].toObject()["action"].toString(), "test*open");
  EXPECT_EQ(hotkeys[1].toObject()["action"].toString(), "test*hot*key");
  // Favourites are reported and stored as "caption=action", the newest under favorite_0.
  EXPECT_EQ(first.json["favourites"].toArray(), (QJsonArray{QString::fromUtf8("Схема=test*go*scheme.htm")}));
  const QJsonObject stored = first.json["settings"].toObject();
  EXPECT_EQ(stored["path"].toString(),
            QString::fromStdString(settings.Native() + "/Software/Folio/Inspect.ini"));
  EXPECT_EQ(stored["values"].toObject()["favorite_0"].toString(),
            QString::fromUtf8("Схема=test*go*scheme.htm"));

  // A second run reads the favourite back; adding another puts it first.
  const InspectRun second =
      Inspect(dir, store + QStringList{"--run", "tree_go*t*intro.htm//tree_add_favorite*t", "screen.txt"});
  ASSERT_EQ(second.exitCode, 0) << second.errors.toStdString();
  EXPECT_EQ(second.json["favourites"].toArray(), (QJsonArray{QString::fromUtf8("Введение=test*go*intro.htm"),
                                                             QString::fromUtf8("Схема=test*go*scheme.htm")}));
  EXPECT_EQ(Items(second.json, "fav").size(), 5);
  const QJsonObject values = second.json["settings"].toObject()["values"].toObject();
  EXPECT_EQ(values["favorite_1"].toString(), QString::fromUtf8("Схема=test*go*scheme.htm"));
  EXPECT_FALSE(values.contains("pos_frmFORM")) << "positions are kept only with save_pos";
  EXPECT_TRUE(second.json["messages"].toArray().isEmpty());
}

}  // namespace
}  // namespace folio::test
