#pragma once
// FormSection: applies the keys of a description's form section to the host
// window (bounds, frame, caption, start action, skin, icon...), hands the values
// of other parts to their owners (splash, settings), and keeps the form values
// the engine reads later: the help topic and the colour of the message font.

#include <QColor>
#include <cstddef>
#include <string>
#include <string_view>

namespace folio {

class TSkStract;

class FormSection {
 public:
  explicit FormSection(TSkStract& engine) : engine_(engine) {}
  FormSection(const FormSection&) = delete;
  FormSection& operator=(const FormSection&) = delete;

  // Applies the keys of the form section (its position among the listed ones).
  void Apply(std::size_t section);

  // The help topic: the form's "help_id", changed by the "help_id" command.
  const std::string& HelpTopic() const { return helpTopic_; }
  void SetHelpTopic(std::string topic) { helpTopic_ = std::move(topic); }
  // The colour item of the form's "message_font" (its face, size and style go
  // to the window's message font).
  const QColor& MessageFontColor() const { return messageFontColor_; }

 private:
  // The keys the window takes in both passes (see Apply); false for others.
  bool ApplyWindowKey(std::string_view key, const std::string& value);
  // The form's own keys; false for a key the form does not take.
  bool ApplyFormKey(std::string_view key, const std::string& value);

  TSkStract& engine_;
  std::string helpTopic_;
  QColor messageFontColor_;
};

}  // namespace folio
