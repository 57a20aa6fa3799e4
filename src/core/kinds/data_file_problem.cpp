/*
 * Builds the text a user sees for a data-file problem. It joins a fixed Windows-1251 prefix, the
 * file name, the line number when there is one, and the problem's detail.
 */
#include "core/kinds/data_file_problem.h"

namespace folio {

std::string DataFileMessage(std::string_view fileName, const DataFileProblem& problem) {
  std::string message = "\xD4\xE0\xE9\xEB \xE4\xE0\xED\xED\xFB\xF5 ";  // "Файл данных "
  message.append(fileName);
  if (problem.line > 0) {
    message += ", \xF1\xF2\xF0\xEE\xEA\xE0 ";  // ", строка "
    message += std::to_string(problem.line);
  }
  message += ": ";
  message += problem.detail;
  return message;
}

std::string EmptyFileDetail() { return "\xF4\xE0\xE9\xEB \xEF\xF3\xF1\xF2"; }  // "файл пуст"

}  // namespace folio
