#pragma once
// Fixtures for the page view: a small manual packed into an archive beside the
// program, pages written as Windows-1251, pictures of one colour, and a contents
// tree stand-in that records what the view selects in it.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/pack_writer.h"
#include "objects/contents_tree_link.h"
#include "objects/html_display.h"
#include "objects/sk_html.h"
#include "objects_fixture.h"

namespace folio::test {

// A PNG picture of one colour.
inline std::string Png(const QColor& colour, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A Windows-1251 page with a title and a body, both given as UTF-8.
inline std::string Page(std::string_view title, std::string_view body) {
  return Cp("<html><head><title>" + std::string(title) + "</title></head><body>" + std::string(body) +
            "</body></html>");
}

// A page long enough to scroll, with the anchor "end" near its bottom.
inline std::string LongPage(std::string_view title) {
  std::string body;
  for (int i = 1; i <= 150; ++i) body += "<p>Line " + std::to_string(i) + "</p>";
  body += "<p><a name=\"end\"></a>Last words</p><p>a</p><p>b</p>";
  return Page(title, body);
}

// Pixels of the colour in an image (exact match).
inline int CountPixels(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
}

class FakeTree : public ContentsTreeLink {
 public:
  std::string CurrentFile() const override { return current; }
  void SelectNodeByFile(std::string_view file) override {
    selected.emplace_back(file);
    const bool found = files.empty() || std::find(files.begin(), files.end(), file) != files.end();
    current = found ? std::string(file) : std::string();
  }

  std::string current;
  std::vector<std::string> selected;
  std::vector<std::string> files;  // the tree's entries; empty: every file has one
};

class HtmlTest : public ObjectsTest {
 protected:
  HtmlTest() {
    RegisterEngineCommands(commands_);
    RegisterHtmlCommands(commands_);
  }

  void TearDown() override {
    ObjectsTest::TearDown();
    // The archive keeps its data folder after closing, and the lookup would go on
    // taking relative names from this test's folder. Later tests expect the state
    // of a program that never opened an archive (names under the program folder).
    ResetArchive();
  }

  // Packs the entries (names Windows-1251, '\' between folders) into
  // "interface.dat" in the program folder and opens it.
  void OpenManual(const std::vector<PackEntry>& entries) {
    std::string error;
    const std::optional<std::string> archive = BuildArchive(entries, error);
    ASSERT_TRUE(archive.has_value()) << error;
    dir_.Write("interface.dat", *archive);
    SetProgramFolder(dir_.Folder());
    ASSERT_TRUE(OpenArchive(dir_.Folder() + "interface.dat"));
  }

  // A shown view of the given size, so that its display lays pages out.
  std::unique_ptr<TSkHtml> ShownView(int width = 300, int height = 200) {
    auto view = std::make_unique<TSkHtml>(nullptr);
    view->resize(width, height);
    view->show();
    QApplication::processEvents();
    return view;
  }

  std::string Program(std::string_view relative) const { return dir_.Folder() + std::string(relative); }

  const std::vector<RecordingMessageSink::Message>& Messages() const {
    return platform_.Recorded().Messages();
  }
};

}  // namespace folio::test
