#pragma once
// The web renderer's place in the program: the scheme it reads pages through, the
// page views it makes for an engine environment, and starting its engine early.

class QWidget;

namespace folio {

struct EngineEnvironment;

// Registers what the web engine needs before the application object is made
// (its page scheme, and the engine's memory-saving switches).
void PrepareWebPages();
// Lets the page views of `environment` that ask for the web renderer have it.
void InstallWebRenderer(EngineEnvironment& environment);
// Whether a page view in `root` (itself included) shows pages on the web engine.
bool HoldsWebPageView(QWidget& root);
// Lets the engine paint the pages of the web page views in `root` (a picture of
// the window is taken next): runs the event loop for a moment when there are any.
void LetWebPagesPaint(QWidget& root);
// Starts the web engine in the background (an empty page that is never shown),
// so that the first page a reader opens appears at once. Call once the first
// screen shows.
void WarmUpWebEngine();

}  // namespace folio
