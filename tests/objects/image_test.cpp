// Images: loading through the lookup, fitting to the parent, refitting from the
// file, the image commands; animations whose frames come from the archive.

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QJsonObject>
#include <QMouseEvent>
#include <QMovie>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>

#include "core/files/pack_writer.h"
#include "engine/dock.h"
#include "objects/sk_gif.h"
#include "objects/sk_image.h"
#include "objects_fixture.h"
#include "platform/packed_bitmap.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A picture of vertical stripes one pixel wide, black and white, so that any
// resampling shows as grey.
QImage Stripes(int width, int height) {
  // Pixels are set in RGB32; column x is black when even and white when odd.
  QImage image(width, height, QImage::Format_RGB32);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) image.setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  }
  return image;
}

std::string Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality 100 is passed for every format; it keeps JPEG losses small, so a fill comes back close
  // to its colour.
  image.save(&buffer, format, 100);
  return bytes.toStdString();
}

// A one-colour picture of the given size in the given format, red unless told otherwise.
std::string Plain(int width, int height, const char* format, QColor colour = Qt::red) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return Encode(image, format);
}

class ImageTest : public ObjectsTest {
 protected:
  void SetUp() override {
    // Relative names such as "board.jpg" resolve against the test's own folder.
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    RegisterEngineCommands(commands_);
    RegisterImageCommands(commands_);
    // MakeImage places images in this 800 × 500 parent unless a test resizes it first.
    parent_.resize(800, 500);
  }
  void TearDown() override {
    ObjectsTest::TearDown();
    SetArchiveMessageSink(nullptr);
    // The archive opened by the animation test is reset, so later tests begin with no archive
    // open.
    ResetArchive();
  }

  // An image in parent_ (800 x 500) with keys applied in order, as a section does.
  std::unique_ptr<TSkImage> MakeImage(const std::vector<std::pair<const char*, const char*>>& keys) {
    auto image = std::make_unique<TSkImage>(&parent_);
    // With no fit these bounds stay as they are, which is the (10, 10, 100, 100) expected in the
    // cases without scaling.
    image->SetBounds(QRect(10, 10, 100, 100));
    image->show();
    // Keys go in the listed order; the cases below show that "scale" and "load" give different
    // results depending on their order.
    for (const auto& [key, value] : keys) EXPECT_TRUE(Apply(*image, key, value)) << key;
    return image;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    // Texts are returned as stored, in Windows-1251, which is why the tests compare against
    // Cp(...).
    for (const auto& message : platform_.Recorded().Messages()) texts.push_back(message.text);
    return texts;
  }

  // Resizes the parent and lays its children out, as a container does.
  void ResizeParent(int width, int height) {
    parent_.resize(width, height);
    QApplication::processEvents();
    // The parent is resized first, then its children are placed by their anchors, with events
    // processed after each step.
    DockChildren(&parent_);
    QApplication::processEvents();
  }

  QWidget parent_;
};

// Fitting a 400 × 300 picture into 800 × 500: k = min(800/400, 500/300) ≈ 1.667, which gives 667 ×
// 500 at x = (800 − 667) / 2 = 66.
TEST_F(ImageTest, FitsToTheParentAndCentresItself) {
  dir_.Write("board.jpg", Plain(400, 300, "JPEG"));
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> keys;
    QSize parent;
    QRect bounds;
  } cases[] = {
      {"height limit after k = 2", {{"scale", "1"}, {"load", "board.jpg"}}, {800, 500}, {66, 0, 667, 500}},
      {"max_scale 150",
       {{"max_scale", "150"}, {"scale", "1"}, {"load", "board.jpg"}},
       {800, 1000},
       {100, 275, 600, 450}},
      {"min_scale 100 in a narrow parent",
       {{"min_scale", "100"}, {"scale", "1"}, {"load", "board.jpg"}},
       {200, 1000},
       {-100, 350, 400, 300}},
      {"\"scale\" after \"load\" fits the picture shown",
       {{"load", "board.jpg"}, {"scale", "1"}},
       {800, 500},
       {66, 0, 667, 500}},
      {"bounds after \"load\" wait for the next fit",
       {{"scale", "1"}, {"load", "board.jpg"}, {"max_scale", "50"}},
       {800, 500},
       {66, 0, 667, 500}},
      {"scaling off: the picture keeps its size, the control its own",
       {{"load", "board.jpg"}},
       {800, 500},
       {10, 10, 100, 100}},
      {"a parent not laid out yet", {{"scale", "1"}, {"load", "board.jpg"}}, {0, 500}, {10, 10, 100, 100}},
  };
  for (const auto& c : cases) {
    // Each case changes the parent's size before its image is made, so the fit uses that size.
    parent_.resize(c.parent);
    auto image = MakeImage(c.keys);
    EXPECT_EQ(image->geometry(), c.bounds) << c.what;
    // FileSize always reports the file's own 400 × 300, whatever is shown.
    EXPECT_EQ(image->FileSize(), (Size{400, 300})) << c.what;
    // The stored picture is the fitted copy only when scaling is on and the parent has a width;
    // otherwise it keeps the file's size.
    if (image->Scaling() && c.parent.width() > 0) {
      EXPECT_EQ(image->Picture().size(), c.bounds.size()) << c.what;
    } else {
      EXPECT_EQ(image->Picture().size(), QSize(400, 300)) << c.what;
    }
  }
}

TEST_F(ImageTest, RefitsFromTheFileSoResizingLosesNoQuality) {
  dir_.Write("stripes.bmp", Encode(Stripes(400, 300), "BMP"));
  // The parent is shown so that ResizeParent's layout reaches the anchored image.
  parent_.show();
  auto image = MakeImage({{"scale", "1"}, {"load", "stripes.bmp"}});
  image->SetAnchors({true, true, true, true});
  // 400 × 300 into 400 × 300 gives k = 1, so the picture must match the stripes pixel for pixel.
  ResizeParent(400, 300);
  EXPECT_EQ(image->size(), QSize(400, 300));
  // Both sides are brought to one format, so only pixel values are compared.
  EXPECT_EQ(image->Picture(), Stripes(400, 300).convertToFormat(image->Picture().format()));
  // Shrinking to 40 × 30 keeps only every tenth stripe's worth of detail in the shown copy.
  ResizeParent(40, 30);
  EXPECT_EQ(image->size(), QSize(40, 30));
  ResizeParent(400, 300);
  EXPECT_EQ(image->size(), QSize(400, 300));
  // Fitted again from the file: the stripes are sharp, not the grey of a picture
  // blown up from its 40 x 30 copy.
  EXPECT_EQ(image->Picture(), Stripes(400, 300).convertToFormat(image->Picture().format()));
}

TEST_F(ImageTest, AResizeThatKeepsTheFittedSizeReadsNothing) {
  dir_.Write("board.jpg", Plain(400, 300, "JPEG"));
  parent_.show();
  auto image = MakeImage({{"scale", "1"}, {"load", "board.jpg"}});
  image->SetAnchors({true, true, true, true});
  // The file is deleted, so any new read would produce a "not found" message.
  std::filesystem::remove(dir_.Native() + "/board.jpg");
  // The picture is fitted to the height; a wider parent gives the same fit, so the
  // control only grows with its anchors and is centred again.
  ResizeParent(900, 500);
  // For 900 × 500, k = min(2.25, 1.667) is unchanged, so the fitted 667 × 500 picture is kept
  // without reading the file.
  EXPECT_EQ(image->Picture().size(), QSize(667, 500));
  // The width 767 is the earlier 667 plus the 100 the parent grew, through the right anchor; the
  // left edge stays at 66.
  EXPECT_EQ(image->geometry(), QRect(66, 0, 767, 500));
  EXPECT_THAT(MessageTexts(), IsEmpty()) << "the file was not read again";
}

TEST_F(ImageTest, SuspendedScalingRefitsOnceWhenResumed) {
  dir_.Write("board.jpg", Plain(400, 300, "JPEG"));
  parent_.show();
  auto image = MakeImage({{"scale", "1"}, {"load", "board.jpg"}});
  image->SetAnchors({true, true, true, true});
  // While suspended, Scaling() reports false, and parent resizes do not refit.
  image->SuspendScaling();
  EXPECT_FALSE(image->Scaling());
  ResizeParent(1000, 1000);
  EXPECT_NE(image->size(), QSize(1000, 750)) << "no fitting while suspended";
  image->ResumeScaling();
  EXPECT_TRUE(image->Scaling());
  // Resuming fits once to 1000 × 1000: k = min(2.5, 3.33) = 2.5, which gives 1000 × 750.
  EXPECT_EQ(image->size(), QSize(1000, 750));
  image->ResumeScaling();  // a second resume changes nothing
  EXPECT_TRUE(image->Scaling());
}

TEST_F(ImageTest, LoadingTheSameNameAgainDoesNothing) {
  dir_.Write("board.jpg", Plain(40, 30, "JPEG"));
  auto image = MakeImage({{"load", "board.jpg"}});
  // The file is overwritten with a larger picture under the same name.
  dir_.Write("board.jpg", Plain(80, 60, "JPEG"));
  // The name equals the one loaded, so nothing is read and the 40 × 30 picture stays.
  image->LoadPicture("board.jpg");
  EXPECT_EQ(image->Picture().size(), QSize(40, 30));
  image->LoadPicture("BOARD.jpg");  // another name (exact comparison), the same file on disk
  EXPECT_EQ(image->Picture().size(), QSize(80, 60));
}

TEST_F(ImageTest, PicturesThatCannotBeReadLeaveThePictureShown) {
  dir_.Write("board.jpg", Plain(40, 30, "JPEG"));
  dir_.Write("broken.jpg", "not a picture");
  dir_.Write("photo.png", Plain(20, 20, "PNG"));
  TSkStract& engine =
      BuildScreen("[main]\ntype=form\n[pic1]\ntype=image\nwidth=50\nheight=50\nload=board.jpg\n");
  auto* image = engine.Find<TSkImage>("pic1", ObjectKind::Image);
  ASSERT_NE(image, nullptr);
  // "//" separates commands, and "*" separates a command from its control and argument. All three
  // loads fail, so the first picture stays.
  engine.RunAction("img_load*pic1*missing.jpg//img_load*pic1*broken.jpg//img_load*pic1*photo.png");
  EXPECT_EQ(image->Picture().size(), QSize(40, 30));
  // The name follows the last request even though its picture could not be read.
  EXPECT_EQ(image->FileName(), "photo.png");
  // A missing file is reported by the lookup; an unreadable one is reported by LoadPicture under
  // the screen file's name.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                Cp("Не найден файл \r\nmissing.jpg"),
                                Cp("screen.txt\r\nLoadPicture. Не удалось прочитать рисунок broken.jpg"),
                                // Every name but ".bmp" is read as JPEG.
                                Cp("screen.txt\r\nLoadPicture. Не удалось прочитать рисунок photo.png"),
                            }));
}

TEST_F(ImageTest, CommandsLoadShowSaveAndSetTheWallpaper) {
  dir_.Write("board.jpg", Plain(400, 300, "JPEG", Qt::blue));
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[pic1]\ntype=image\nwidth=100\nheight=100\nscale=1\n[label1]\ntype=label\n");
  auto* image = engine.Find<TSkImage>("pic1", ObjectKind::Image);
  ASSERT_NE(image, nullptr);
  engine.RunAction("img_load*pic1*board.jpg//img_visible*pic1*0");
  EXPECT_EQ(image->FileName(), "board.jpg");
  EXPECT_TRUE(image->isHidden());
  engine.RunAction("img_visible*pic1");
  EXPECT_FALSE(image->isHidden());

  // Save as: the picture as stored, at quality 90; a cancelled dialog saves nothing.
  const std::string saved = dir_.Folder() + "copy.jpg";
  // Answers are used in order: the first save dialog returns a path, the second returns an empty
  // name, as if cancelled.
  platform_.saveAnswers = {saved, ""};
  engine.RunAction("img_save_as*pic1//img_save_as*pic1");
  // Both requests are recorded with the same filter string, including the cancelled one.
  EXPECT_THAT(platform_.SaveRequests(), ElementsAre("*.jpg|*.jpg|*.*|*.*|.jpg", "*.jpg|*.jpg|*.*|*.*|.jpg"));
  QImage copy;
  ASSERT_TRUE(copy.load(QString::fromStdString(dir_.Native() + "/copy.jpg"), "JPEG"));
  EXPECT_EQ(copy.size(), QSize(400, 300));
  // The file holds exactly the JPEG encoding, at quality 90, of the stored bitmap, not of the
  // fitted 100-pixel copy.
  EXPECT_EQ(ReadFile(dir_.Native() + "/copy.jpg"),
            BitmapToJpeg(LoadPackedBitmap("board.jpg"), 90).toStdString());

  // Wallpaper: "wallp.bmp" in the data folder, overwritten; the desktop is asked.
  TempDir data;
  // XDG_DATA_HOME is pointed at a temporary folder so the wallpaper file goes there; "old" is
  // written first to show that it gets overwritten.
  setenv("XDG_DATA_HOME", data.Native().c_str(), 1);
  data.Write("folio/wallp.bmp", "old");
  engine.RunAction("img_wallpaper*pic1");
  const std::string wallpaper = data.Folder() + "folio/wallp.bmp";
  // One request to the desktop is recorded, and it carries the written file's path.
  EXPECT_THAT(platform_.Wallpapers(), ElementsAre(wallpaper + "|0"));
  QImage written;
  ASSERT_TRUE(written.load(QString::fromStdString(data.Native() + "/folio/wallp.bmp"), "BMP"));
  EXPECT_EQ(written.size(), QSize(400, 300));
  // The reader is told it worked: the desktop itself may be hidden by the viewer.
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Рисунок установлен как обои рабочего стола.")));
  // Cleared so the next check sees only the second wallpaper command's message.
  platform_.Recorded().Clear();
  // A desktop without a wallpaper setting: the reader learns where the file is.
  platform_.wallpaperApplies = false;
  engine.RunAction("img_wallpaper*pic1");
  EXPECT_THAT(
      MessageTexts(),
      ElementsAre(Cp("Рабочий стол не позволяет сменить обои. Рисунок сохранён в файле ") + wallpaper));
  // The variable is removed so later tests see the usual data folder.
  unsetenv("XDG_DATA_HOME");

  // A name that is not an image is reported by the lookup and does nothing.
  platform_.Recorded().Clear();
  // "label1" exists but is not an image, so the command stops at the lookup's report.
  engine.RunAction("img_visible*label1*0");
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("screen.txt\r\nGetComponent. Не найден контрол: label1")));
}

// The image has no "load" key, so it has no file.
TEST_F(ImageTest, ImageWithoutFileSavesAndSetsNothing) {
  TSkStract& engine = BuildScreen("[main]\ntype=form\n[pic1]\ntype=image\n");
  platform_.saveAnswers = {dir_.Folder() + "copy.jpg"};
  // A save answer is queued, but neither command writes anything.
  engine.RunAction("img_save_as*pic1//img_wallpaper*pic1");
  EXPECT_FALSE(std::filesystem::exists(dir_.Native() + "/copy.jpg"));
  EXPECT_THAT(platform_.Wallpapers(), IsEmpty());
}

TEST_F(ImageTest, ClickRunsTheActionUnlessThePressMovesTheWindow) {
  dir_.Write("board.jpg", Plain(40, 30, "JPEG"));
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[pic1]\ntype=image\nwidth=50\nheight=50\naction=test*clicked\n"
      "[pic2]\ntype=image\nleft=100\nwidth=50\nheight=50\naction=test*moved\nmove=1\n");
  // The window is shown so that mapToGlobal gives real screen positions.
  window_.show();
  for (const char* name : {"pic1", "pic2"}) {
    QWidget* image = engine.GetControl(name)->Widget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(image, &release);
  }
  // Only pic1's action runs. The test command joins its two arguments with "*", and the second is
  // empty here, which gives "clicked*".
  EXPECT_THAT(MessageTexts(), ElementsAre("clicked*"));
}

TEST_F(ImageTest, RightClickOpensTheContextMenuThroughThePlatform) {
  dir_.Write("board.jpg", Plain(40, 30, "JPEG"));
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[mnu]\ntype=pop_menu\ncaption=Сохранить;Обои\n"
      "action=img_save_as*pic1;img_wallpaper*pic1\n"
      "[pic1]\ntype=image\nwidth=50\nheight=50\nload=board.jpg\nmenu=mnu\n");
  auto* image = engine.Find<TSkImage>("pic1", ObjectKind::Image);
  ASSERT_NE(image, nullptr);
  // The menu=mnu key has linked the pop_menu control to the image.
  ASSERT_NE(image->ContextMenu(), nullptr);
  // The global position (105, 205) is passed on unchanged to the platform's popup request.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
  QApplication::sendEvent(image, &event);
  ASSERT_EQ(platform_.Popups().size(), 1u);
  EXPECT_EQ(platform_.Popups()[0].menu, "mnu");
  EXPECT_EQ(platform_.Popups()[0].at, QPoint(105, 205));
}

TEST_F(ImageTest, DescribesFileAndPictureSize) {
  dir_.Write("board.jpg", Plain(400, 300, "JPEG"));
  auto image = MakeImage({{"scale", "1"}, {"load", "board.jpg"}});
  QJsonObject out;
  // Describe reports the file's 400 × 300, although scaling in the 800 × 500 parent shows it at
  // 667 × 500.
  image->Describe(out);
  EXPECT_EQ(out["file"].toString(), "board.jpg");
  EXPECT_EQ(out["picture_width"].toInt(), 400);
  EXPECT_EQ(out["picture_height"].toInt(), 300);
  EXPECT_TRUE(out["scale"].toBool());
}

TEST_F(ImageTest, AnimationFramesComeFromTheArchive) {
  // The fixture path comes from the FOLIO_OBJECTS_FIXTURES build definition; an empty read fails
  // here rather than later.
  const std::string gif = ReadFile(FOLIO_OBJECTS_FIXTURES "/three_frames.gif");
  ASSERT_FALSE(gif.empty());
  std::string error;
  const std::optional<std::string> archive =
      BuildArchive({{"anim\\blink.gif", gif, true}, {"anim\\broken.gif", "GIF89a?", false}}, error);
  ASSERT_TRUE(archive.has_value()) << error;
  dir_.Write("interface.dat", *archive);
  ASSERT_TRUE(OpenArchive(dir_.Folder() + "interface.dat"));
  TSkStract& engine =
      BuildScreen("[main]\ntype=form\n[anim]\ntype=gif\nwidth=20\nheight=20\nload=anim\\blink.gif\n");
  auto* animation = engine.Find<TSkGif>("anim", ObjectKind::Gif);
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(animation->Animation(), nullptr);
  EXPECT_EQ(animation->Animation()->frameCount(), 3);
  // Loading through the "load" key also starts playback.
  EXPECT_EQ(animation->Animation()->state(), QMovie::Running);
  QJsonObject out;
  animation->Describe(out);
  EXPECT_EQ(out["frames"].toInt(), 3);
  EXPECT_EQ(out["picture_width"].toInt(), 8);
  EXPECT_EQ(out["picture_height"].toInt(), 6);
  // The frames are the fixture's colours, read from the (scrambled) entry.
  QMovie* movie = animation->Animation();
  std::vector<QRgb> colours;
  for (int i = 0; i < 3; ++i) {
    movie->jumpToFrame(i);
    // The mask drops the alpha byte, so only RGB is compared.
    colours.push_back(movie->currentImage().pixel(0, 0) & 0xFFFFFFu);
  }
  EXPECT_THAT(colours, ElementsAre(0xFF0000u, 0x00FF00u, 0x0000FFu));

  // Bytes that are not an animation leave the one playing, under the new name.
  animation->LoadAnimation("anim\\broken.gif");
  // The new name is kept even though its bytes failed to load.
  EXPECT_EQ(animation->FileName(), "anim\\broken.gif");
  // The same QMovie object is still in place, so the earlier animation keeps playing.
  EXPECT_EQ(animation->Animation(), movie);
}

}  // namespace
}  // namespace folio::test
