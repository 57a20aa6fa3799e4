// The commands that work on images: "img_load", "img_visible", "img_save_as" and
// "img_wallpaper". ("img_print" belongs to the print layer.)

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "core/base/reader_texts.h"
#include "core/base/values.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/named_object_command.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/sk_image.h"
#include "objects/standard_kinds.h"
#include "platform/packed_bitmap.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

constexpr int kJpegQuality = 90;
const char kSaveFilter[] = "*.jpg|*.jpg|*.*|*.*";
const char kWallpaperFile[] = "wallp.bmp";
const std::string kWallpaperKept =
    "\xD0\xE0\xE1\xEE\xF7\xE8\xE9 \xF1\xF2\xEE\xEB \xED\xE5 \xEF\xEE\xE7\xE2\xEE\xEB\xFF\xE5\xF2 "
    "\xF1\xEC\xE5\xED\xE8\xF2\xFC \xEE\xE1\xEE\xE8. \xD0\xE8\xF1\xF3\xED\xEE\xEA "
    "\xF1\xEE\xF5\xF0\xE0\xED\xB8\xED "
    "\xE2 \xF4\xE0\xE9\xEB\xE5 ";  // "Рабочий стол не позволяет сменить обои. Рисунок сохранён в файле "

const std::string kWallpaperSet =
    "\xD0\xE8\xF1\xF3\xED\xEE\xEA \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED \xEA\xE0\xEA \xEE\xE1\xEE\xE8 "
    "\xF0\xE0\xE1\xEE\xF7\xE5\xE3\xEE \xF1\xF2\xEE\xEB\xE0.";  // "Рисунок установлен как обои рабочего
                                                               // стола."

Platform& PlatformOf(CommandCall& call) { return call.engine.Host().Environment().platform; }
ReaderLanguage LanguageOf(CommandCall& call) { return call.engine.Host().Environment().readerLanguage; }

constexpr OnNamedObject<TSkImage, ObjectKind::Image> OnImage{};

// A file that cannot be written is reported, as the save would have been.
bool WriteFile(Platform& platform, const std::string& name, const QByteArray& bytes) {
  QFile file(ToQString(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    platform.Messages().ShowMessage(MessageKind::Error, "Cannot create file \"" + name + "\"");
    return false;
  }
  return true;
}

// The picture as stored (not as fitted), read again through the lookup; a missing
// file has been reported by the lookup when the result is null.
QImage StoredPicture(const TSkImage& image) { return LoadPackedBitmap(image.FileName()); }

void SaveAs(TSkImage& image, CommandCall& call) {
  Platform& platform = PlatformOf(call);
  const std::string name = platform.AskSaveFileName(kSaveFilter, ".jpg");
  if (name.empty()) return;
  const QImage picture = StoredPicture(image);
  if (picture.isNull()) return;
  WriteFile(platform, name, BitmapToJpeg(picture, kJpegQuality));
}

void MakeWallpaper(TSkImage& image, CommandCall& call) {
  Platform& platform = PlatformOf(call);
  const QImage picture = StoredPicture(image);
  if (picture.isNull()) return;
  const std::string folder = WindowsFolder();
  QDir().mkpath(ToQString(folder));
  const std::string path = folder + kWallpaperFile;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
  }
  if (!WriteFile(platform, path, bytes)) return;
  // Either way the reader is told what happened: the desktop shows no sign of its own.
  if (platform.SetWallpaper(path, false)) {
    platform.Messages().ShowMessage(MessageKind::Plain, ReaderText(LanguageOf(call), kWallpaperSet));
  } else {
    platform.Messages().ShowMessage(MessageKind::Plain, ReaderText(LanguageOf(call), kWallpaperKept) + path);
  }
}

}  // namespace

void RegisterImageCommands(CommandTable& table) {
  table.Register("img_load", [](CommandCall& call) {
    OnImage(call, [](TSkImage& image, CommandCall& c) { image.LoadPicture(c.a1); });
  });
  table.Register("img_visible", [](CommandCall& call) {
    OnImage(call, [](TSkImage& image, CommandCall& c) { image.setVisible(BoolFromText(c.a1, true)); });
  });
  table.Register("img_save_as", [](CommandCall& call) { OnImage(call, SaveAs); });
  table.Register("img_wallpaper", [](CommandCall& call) { OnImage(call, MakeWallpaper); });
}

}  // namespace folio
