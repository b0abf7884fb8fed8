#pragma once
// A table filter written as text, the way the program states its filters:
// comparisons of a field with a quoted text or a number, joined with AND and
// OR (AND binds closer), NOT and parentheses. "NIVCUR = '1ESO'" keeps the rows
// whose NIVCUR is 1ESO; a text ending in "*" matches the fields that begin
// with it ("ASIG = 'MA*'").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vestrado::dbf {

class TableData;

class FilterExpression {
 public:
  FilterExpression();
  ~FilterExpression();
  FilterExpression(FilterExpression&&) noexcept;
  FilterExpression& operator=(FilterExpression&&) noexcept;

  // Parses text against the fields of table; false with a reason when the
  // text is malformed or names an unknown field. An empty text is no filter.
  bool Parse(std::string_view text, const TableData& table, std::string& error);
  bool Empty() const;
  bool Matches(const TableData& table, const std::string& record) const;

 private:
  struct Node;
  std::vector<Node> nodes_;
  int root_ = -1;
  friend class FilterParser;
};

}  // namespace vestrado::dbf
