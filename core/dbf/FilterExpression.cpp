/*
 * Turns filter text into a tree of nodes kept in one flat vector, where each node names its
 * operands by index, and evaluates that tree against a raw record. The parser descends by
 * precedence: Or calls And, And calls Factor, and Factor handles NOT, parentheses and single
 * comparisons. The first error is kept in error_, and from then on each step returns -1 at once.
 * Field names are resolved to indices in the table given to Parse, so Matches needs a table with
 * the same field layout.
 */
#include "core/dbf/FilterExpression.h"

#include <cctype>

#include "core/dbf/FieldValue.h"
#include "core/dbf/TableData.h"

namespace vestrado::dbf {

enum class Op { And, Or, Not, Eq, Ne, Lt, Le, Gt, Ge };

// Operator nodes use left and right (NOT uses only left). Comparison nodes use field and text,
// plus number for numeric fields.
struct FilterExpression::Node {
  Op op = Op::Eq;
  int left = -1;
  int right = -1;
  int field = -1;
  std::string text;   // literal (without a trailing '*' when prefix)
  double number = 0;
  bool numeric = false;
  bool prefix = false;
};

class FilterParser {
 public:
  FilterParser(std::string_view text, const TableData& table, FilterExpression& out)
      : s_(text), table_(table), out_(out) {}

  // After the top-level expression only whitespace may remain; leftover text is reported with a
  // 1-based position.
  bool Run(std::string& error) {
    out_.root_ = Or();
    Skip();
    if (error_.empty() && pos_ < s_.size()) error_ = "unexpected text at position " + std::to_string(pos_ + 1);
    error = error_;
    return error_.empty();
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Matches a keyword in any case; w must be upper case. A keyword directly followed by a letter,
  // digit or underscore is not taken, so a field named ORDEN is not read as OR.
  bool Word(std::string_view w) {
    Skip();
    if (s_.size() - pos_ < w.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(s_[pos_ + i])) != w[i]) return false;
    }
    const std::size_t end = pos_ + w.size();
    if (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) return false;
    pos_ = end;
    return true;
  }
  int Add(FilterExpression::Node n) {
    out_.nodes_.push_back(std::move(n));
    return static_cast<int>(out_.nodes_.size()) - 1;
  }
  int Or() {
    int left = And();
    while (error_.empty() && Word("OR")) left = Add({Op::Or, left, And()});
    return left;
  }
  int And() {
    int left = Factor();
    while (error_.empty() && Word("AND")) left = Add({Op::And, left, Factor()});
    return left;
  }
  int Factor() {
    if (!error_.empty()) return -1;
    if (Word("NOT")) return Add({Op::Not, Factor()});
    Skip();
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      const int inner = Or();
      Skip();
      if (pos_ >= s_.size() || s_[pos_] != ')') {
        if (error_.empty()) error_ = "missing ')'";
        return -1;
      }
      ++pos_;
      return inner;
    }
    return Comparison();
  }
  int Comparison() {
    Skip();
    const std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
    const std::string name(s_.substr(start, pos_ - start));
    FilterExpression::Node n;
    n.field = table_.FieldIndex(name);
    if (name.empty() || n.field < 0) {
      error_ = name.empty() ? "field name expected" : "unknown field " + name;
      return -1;
    }
    Skip();
    // Two-character operators are listed first so that "<=" is not read as "<" followed by "=".
    static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"!=", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
                                                     {"=", Op::Eq},  {"<", Op::Lt},  {">", Op::Gt}};
    bool found = false;
    for (const auto& [text, op] : ops) {
      if (s_.substr(pos_).starts_with(text)) {
        n.op = op;
        pos_ += std::string_view(text).size();
        found = true;
        break;
      }
    }
    if (!found) {
      error_ = "comparison expected after " + name;
      return -1;
    }
    Skip();
    // A quoted value ends at the next matching quote and has no escape, so it cannot contain that
    // quote. An unquoted value ends at whitespace or ')'.
    if (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '"')) {
      const char quote = s_[pos_++];
      const std::size_t close = s_.find(quote, pos_);
      if (close == std::string_view::npos) {
        error_ = "unterminated text";
        return -1;
      }
      n.text = std::string(s_.substr(pos_, close - pos_));
      pos_ = close + 1;
    } else {
      const std::size_t lit = pos_;
      while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_])) && s_[pos_] != ')') ++pos_;
      n.text = std::string(s_.substr(lit, pos_ - lit));
      if (n.text.empty()) {
        error_ = "value expected after " + name;
        return -1;
      }
    }
    // A trailing '*' means a prefix match only with = and <>. With any other operator it stays
    // part of the text.
    if (!n.text.empty() && n.text.back() == '*' && (n.op == Op::Eq || n.op == Op::Ne)) {
      n.prefix = true;
      n.text.pop_back();
    }
    const FieldDef& def = table_.Fields()[static_cast<std::size_t>(n.field)];
    // A numeric field compares by number unless the value is a prefix. An empty quoted value ('')
    // stays a text comparison, which matches blank numbers because FieldString trims them to "".
    if (def.IsNumeric() && !n.prefix) {
      n.numeric = ParseNumber(n.text, n.number);
      if (!n.numeric && !n.text.empty()) {
        error_ = "'" + n.text + "' is not a number for " + name;
        return -1;
      }
    }
    return Add(std::move(n));
  }

  std::string_view s_;
  const TableData& table_;
  FilterExpression& out_;
  std::size_t pos_ = 0;
  std::string error_;
};

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

bool FilterExpression::Parse(std::string_view text, const TableData& table, std::string& error) {
  nodes_.clear();
  root_ = -1;
  bool blank = true;
  // Blank text clears the filter and succeeds.
  for (const char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
  if (blank) return true;
  FilterParser parser(text, table, *this);
  if (!parser.Run(error)) {
    nodes_.clear();
    root_ = -1;
    return false;
  }
  return true;
}

bool FilterExpression::Empty() const { return root_ < 0; }

namespace {
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
}  // namespace

bool FilterExpression::Matches(const TableData& table, const std::string& record) const {
  if (root_ < 0) return true;
  // Evaluated with an explicit stack of node indices, children before parents.
  struct Frame {
    int node;
    bool expanded;
  };
  // Each operator node is first popped unexpanded. It pushes itself back as expanded, then its
  // right operand, then its left. The left operand is popped first, so its value lies below the
  // right one on values. Both sides are always evaluated. For "A=1 AND B=2" values holds [a], then
  // [a,b], then [a&&b].
  std::vector<Frame> todo{{root_, false}};
  std::vector<bool> values;
  while (!todo.empty()) {
    const Frame fr = todo.back();
    todo.pop_back();
    const Node& n = nodes_[static_cast<std::size_t>(fr.node)];
    if (n.op == Op::And || n.op == Op::Or || n.op == Op::Not) {
      if (!fr.expanded) {
        todo.push_back({fr.node, true});
        if (n.right >= 0) todo.push_back({n.right, false});
        todo.push_back({n.left, false});
        continue;
      }
      if (n.op == Op::Not) {
        values.back() = !values.back();
      } else {
        const bool b = values.back();
        values.pop_back();
        const bool a = values.back();
        values.back() = n.op == Op::And ? (a && b) : (a || b);
      }
      continue;
    }
    const FieldDef& def = table.Fields()[static_cast<std::size_t>(n.field)];
    const std::string_view raw = table.FieldRaw(record, n.field);
    int c = 0;
    if (n.numeric) {
      const double v = FieldNumber(def, raw);
      c = v < n.number ? -1 : (v > n.number ? 1 : 0);
    } else {
      // Text comparison is byte-wise and case-sensitive, with trailing blanks removed from the
      // field: a stored "1ESO  " equals '1ESO'.
      const std::string v = FieldString(def, raw);
      // A prefix match yields only 0 or 1, which the parser pairs only with Eq and Ne.
      c = n.prefix ? (v.starts_with(n.text) ? 0 : 1) : Sign(v.compare(n.text));
    }
    bool r = false;
    switch (n.op) {
      case Op::Eq: r = c == 0; break;
      case Op::Ne: r = c != 0; break;
      case Op::Lt: r = c < 0; break;
      case Op::Le: r = c <= 0; break;
      case Op::Gt: r = c > 0; break;
      case Op::Ge: r = c >= 0; break;
      default: break;
    }
    values.push_back(r);
  }
  return values.empty() ? true : values.back();
}

}  // namespace vestrado::dbf
