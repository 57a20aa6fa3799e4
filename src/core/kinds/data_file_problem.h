#pragma once
// What goes wrong in a data file (table data, diagram data, checked-tree
// contents), and the message a user is shown for it: the file's name, the line
// (counted from 1) when the problem belongs to one, and what is wrong.

#include <string>
#include <string_view>

namespace folio {

struct DataFileProblem {
  int line = 0;        // 1 for the first line; 0 when the problem is the whole file
  std::string detail;  // Windows-1251, for example "файл пуст"
  bool operator==(const DataFileProblem&) const = default;
};

// "Файл данных NAME, строка N: DETAIL", or "Файл данных NAME: DETAIL" for line 0.
std::string DataFileMessage(std::string_view fileName, const DataFileProblem& problem);

// The details shared by the data-file readers (Windows-1251).
std::string EmptyFileDetail();  // "файл пуст"

}  // namespace folio
