#pragma once
// The platform seam: everything that touches the desktop beyond drawing widgets.
// The viewer uses QtPlatform; tests and tools use RecordingPlatform, which shows
// nothing, blocks on nothing and records what would have happened.

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/message_sink.h"
#include "platform/message_boxes.h"
#include "platform/printers.h"
#include "platform/settings_store.h"

class QMenu;
class QString;
class QWidget;

namespace folio {

class Platform {
 public:
  virtual ~Platform() = default;

  virtual MessageSink& Messages() = 0;

  // The language of the manual shown, for what the desktop's boxes and dialogs
  // say around the viewer's own texts (buttons, known messages). Recorded
  // messages stay as written.
  virtual void SetReaderLanguage(ReaderLanguage /*language*/) {}

  // Runs a modal window (its nested event loop) until it closes.
  virtual void RunModal(QWidget& window) = 0;

  // Starts the program anew and ends this process (the restart hot key).
  virtual void RestartProgram() = 0;

  // Ends the program at once (closing the main window without a result).
  virtual void EndProgram() = 0;

  // A file-open dialog with a filter such as "*.htm"; "" when cancelled.
  virtual std::string AskFileName(std::string_view filter) = 0;

  // A folder-choosing dialog with a title; "" when cancelled. Windows-1251.
  virtual std::string AskFolderName(std::string_view title) = 0;

  // A question answered Yes or No ("Да", "Нет"); true for Yes.
  virtual bool Confirm(std::string_view text) = 0;

  // Starts a program of its own (not a child: it outlives this one) with the
  // arguments as they are, no shell between. Native UTF-8 strings.
  virtual void StartProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;

  // A save-picture dialog. The filter lists description and pattern pairs separated
  // by "|" ("*.jpg|*.jpg|*.*|*.*"); a name typed without extension gets the default
  // extension (".jpg"). Returns the chosen name, "" when cancelled.
  virtual std::string AskSaveFileName(std::string_view filter, std::string_view defaultExtension) = 0;

  // Makes the picture file the desktop wallpaper (tiled or not) through the
  // desktop's own setting. False when the desktop offers none.
  virtual bool SetWallpaper(std::string_view file, bool tile) = 0;

  // Hands a document or program to the desktop ("open"): documents open in their
  // application, programs start with the parameters in their own folder.
  virtual void ShellOpen(std::string_view file, std::string_view parameters, std::string_view verb) = 0;

  // Shows a help file at a topic where its format allows.
  virtual void ShowHelp(std::string_view helpFile, std::string_view topic) = 0;

  // Printers. The printer pages are laid out for and printed on: the system's
  // default printer, or, when the system lists none, a PDF file printer on A4
  // paper (so preview and printing work everywhere). Null when neither can be had.
  virtual std::unique_ptr<QPrinter> DefaultPrinter() = 0;
  // The print dialog for `printer`; nothing when the user cancels. For a file
  // printer the file to write is chosen here too.
  virtual std::optional<PrintChoice> AskPrint(QPrinter& printer, const PrintDialogSetup& setup) = 0;
  // Opens a pop-up menu with its top-left corner at a screen point and returns at
  // once; the chosen item runs its action later.
  virtual void PopupMenu(QMenu& menu, const QPoint& at) = 0;

  // Where window positions and favourites are kept.
  virtual SettingsStore& Settings() = 0;

  // Called before a restart, so the new copy can pass the single-instance check.
  std::function<void()> beforeRestart;
};

// The folder a file or folder dialog opens in: the current folder (the open
// manual's) when it lies in the user's home, else the home itself. The shelf
// and the manuals installed with the system run from folders under /usr, where
// no one keeps the pages or help files they go looking for.
QString DialogStartFolder(const QString& current, const QString& home);

class QtPlatform final : public Platform {
 public:
  // A damaged settings file is said in a box.
  QtPlatform() { settings_.ReportDamageTo(&messages_); }
  MessageSink& Messages() override { return messages_; }
  void SetReaderLanguage(ReaderLanguage language) override { messages_.SetReaderLanguage(language); }
  void RunModal(QWidget& window) override;
  void RestartProgram() override;
  void EndProgram() override;
  std::string AskFileName(std::string_view filter) override;
  std::string AskFolderName(std::string_view title) override;
  bool Confirm(std::string_view text) override;
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  std::string AskSaveFileName(std::string_view filter, std::string_view defaultExtension) override;
  bool SetWallpaper(std::string_view file, bool tile) override;
  void ShellOpen(std::string_view file, std::string_view parameters, std::string_view verb) override;
  void ShowHelp(std::string_view helpFile, std::string_view topic) override;
  std::unique_ptr<QPrinter> DefaultPrinter() override;
  std::optional<PrintChoice> AskPrint(QPrinter& printer, const PrintDialogSetup& setup) override;
  void PopupMenu(QMenu& menu, const QPoint& at) override;
  SettingsStore& Settings() override { return settings_; }

 private:
  QtMessageBoxes messages_;
  QtSettingsStore settings_;
};

class RecordingPlatform final : public Platform {
 public:
  MessageSink& Messages() override { return messages_; }
  // Records the window's title, hands the window to onModal (tests and tools look
  // at it or use it there, as a user would while it is open) and closes it.
  void RunModal(QWidget& window) override;
  std::function<void(QWidget& window)> onModal;
  void RestartProgram() override;
  void EndProgram() override { ++endRequests_; }
  // Answers with the next queued file name ("" when none is queued) and records the filter.
  std::string AskFileName(std::string_view filter) override;
  // Answers with the next queued folder ("" when none is queued) and records the title.
  std::string AskFolderName(std::string_view title) override;
  // Records the question and answers with the next queued answer (Yes when none is queued).
  bool Confirm(std::string_view text) override;
  // Records the program and its arguments, one line: "program|argument|argument...".
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  std::vector<std::string> folderAnswers;  // Windows-1251 names, taken from the front
  std::vector<bool> confirmAnswers;        // taken from the front
  const std::vector<std::string>& AskedFolders() const { return askedFolders_; }
  const std::vector<std::string>& Questions() const { return questions_; }
  const std::vector<std::string>& StartedPrograms() const { return startedPrograms_; }
  // Answers with the next queued save name ("" when none is queued) and records
  // "filter|default extension".
  std::string AskSaveFileName(std::string_view filter, std::string_view defaultExtension) override;
  // Records "file|tile" (tile "1" or "0") and answers wallpaperApplies.
  bool SetWallpaper(std::string_view file, bool tile) override;
  void ShellOpen(std::string_view file, std::string_view parameters, std::string_view verb) override;
  void ShowHelp(std::string_view helpFile, std::string_view topic) override;
  // A PDF file printer (A4) writing a new file in the platform's own temporary
  // folder for each printer asked for; null while printerAvailable is false.
  std::unique_ptr<QPrinter> DefaultPrinter() override;
  // Records the setup and answers with the next queued choice (nothing: the user
  // cancelled); with none queued, all pages are confirmed.
  std::optional<PrintChoice> AskPrint(QPrinter& printer, const PrintDialogSetup& setup) override;

  bool printerAvailable = true;
  std::vector<std::optional<PrintChoice>> printAnswers;
  const std::vector<PrintDialogSetup>& AskedPrints() const { return askedPrints_; }
  // The PDF files the printers handed out write to (UTF-8 paths), in order; a file
  // exists once something was printed to it.
  const std::vector<std::string>& PrinterFiles() const { return printerFiles_; }
  // Records the menu's name and the point instead of opening it.
  void PopupMenu(QMenu& menu, const QPoint& at) override;
  // Values in memory unless another store is given (UseSettings).
  SettingsStore& Settings() override { return settings_ != nullptr ? *settings_ : recordedSettings_; }
  // Makes `store` (owned by the caller; nullptr: the one in memory) the settings store.
  void UseSettings(SettingsStore* store) { settings_ = store; }
  RecordingSettingsStore& RecordedSettings() { return recordedSettings_; }

  struct Popup {
    std::string menu;  // the menu's object name, UTF-8
    QPoint at;
  };
  const std::vector<Popup>& Popups() const { return popups_; }

  std::vector<std::string> fileAnswers;  // Windows-1251 names, taken from the front
  std::vector<std::string> saveAnswers;  // Windows-1251 names, taken from the front
  bool wallpaperApplies = true;
  const std::vector<std::string>& SaveRequests() const { return saveRequests_; }
  const std::vector<std::string>& Wallpapers() const { return wallpapers_; }
  const std::vector<std::string>& AskedFilters() const { return askedFilters_; }
  // "verb|file|parameters" and "help|file|topic" lines, Windows-1251.
  const std::vector<std::string>& ShellCalls() const { return shellCalls_; }
  int EndRequests() const { return endRequests_; }

  const RecordingMessageSink& Recorded() const { return messages_; }
  RecordingMessageSink& Recorded() { return messages_; }
  const std::vector<std::string>& ModalWindows() const { return modalWindows_; }  // UTF-8 titles
  int Restarts() const { return restarts_; }

 private:
  RecordingMessageSink messages_;
  std::vector<std::string> modalWindows_;
  std::vector<std::string> askedFilters_;
  std::vector<std::string> askedFolders_;
  std::vector<std::string> questions_;
  std::vector<std::string> startedPrograms_;
  std::vector<std::string> shellCalls_;
  std::vector<std::string> saveRequests_;
  std::vector<std::string> wallpapers_;
  int restarts_ = 0;
  int endRequests_ = 0;
  std::vector<PrintDialogSetup> askedPrints_;
  std::vector<std::string> printerFiles_;
  std::shared_ptr<PrintFolder> printFolder_;
  std::vector<Popup> popups_;
  RecordingSettingsStore recordedSettings_;
  SettingsStore* settings_ = nullptr;
};

}  // namespace folio
