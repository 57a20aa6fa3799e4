#pragma once
// Background pictures of inline elements (a CSS background-image on a link or a
// span) come out of Qt's rich text as a picture brush of the text's format, which
// Qt tiles under every fragment of the text: a link with a small icon as its
// background becomes unreadable. Such pictures are dropped; those of the page
// (body), tables and cells, which Qt draws once behind their box, stay.

class QTextDocument;

namespace folio {

// Removes the picture backgrounds of the document's text; the number of text
// runs changed.
int DropInlineBackgroundPictures(QTextDocument& document);

}  // namespace folio
