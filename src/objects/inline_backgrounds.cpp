#include "objects/inline_backgrounds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>
#include <vector>

namespace folio {

int DropInlineBackgroundPictures(QTextDocument& document) {
  // The runs are gathered first: changing a format while walking the fragments
  // would merge and split the fragments being walked.
  std::vector<std::pair<int, int>> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      if (format.isTableCellFormat() || format.isImageFormat()) continue;
      if (format.background().style() != Qt::TexturePattern) continue;
      runs.emplace_back(fragment.position(), fragment.position() + fragment.length());
    }
  }
  if (runs.empty()) return 0;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  for (const auto& [from, to] : runs) {
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format = cursor.charFormat();
    // The cursor's format is the run's own (the selection covers that run only).
    format.clearBackground();
    cursor.setCharFormat(format);
  }
  document.setUndoRedoEnabled(undo);
  return static_cast<int>(runs.size());
}

}  // namespace folio
