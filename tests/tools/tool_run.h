#pragma once
// Running the project's programs from a test as a user runs them, and reading
// what folio-inspect reports about the objects of a screen.

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace folio::test {

struct ToolRun {
  int exitCode = -1;
  QString out;
  QString errors;
};

// Runs `program` with `arguments` to its end (two minutes at most).
inline ToolRun Start(const char* program, const QStringList& arguments) {
  QProcess process;
  process.setProgram(QString::fromUtf8(program));
  process.setArguments(arguments);
  process.start();
  process.waitForFinished(120000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The object called `name` in folio-inspect's JSON report of a screen; empty
// when the screen has none.
inline QJsonObject ObjectNamed(const QJsonObject& json, const QString& name) {
  for (const QJsonValue& value : json["objects"].toArray()) {
    if (value.toObject()["name"].toString() == name) return value.toObject();
  }
  return {};
}

}  // namespace folio::test
