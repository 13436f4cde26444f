// SPDX-License-Identifier: MIT
#include "engine/scene_file/values.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace toydeck::scene_file {

namespace {

// Turns text into a finite double by trying the cheapest reading first: a plain digit loop, then
// one `from_chars` over the whole text, then a small recursive parser for arithmetic. The parser
// has one method per level of precedence, each calling the next tighter one, and parentheses lead
// back to the loosest. The methods share a read position and the first error met, and an empty
// optional passes a failure up through them. Position and depth are not reset, so an `Expression`
// serves for one evaluation.
constexpr int max_parentheses = 32;

// For "((2 - 1) % 6) * 170 - 425", `product` takes the parenthesised 1 and multiplies it by 170,
// then `sum` subtracts 425, giving -255.
class Expression {
 public:
  explicit Expression(std::string_view text) : text_(text) {}

  std::optional<double> evaluate(std::string& error) {
    std::optional<double> v = sum();
    skip_space();
    // A value may end before the text does: "2 3" reads 2 and stops at "3", which is an error
    // rather than ignored.
    if (v && pos_ != text_.size())
      fail("unexpected \"" + std::string(text_.substr(pos_, 1)) + "\"");
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return v;
  }

 private:
  std::optional<double> sum() {
    std::optional<double> v = product();
    while (v) {
      char op = peek();
      if (op != '+' && op != '-') break;
      ++pos_;
      std::optional<double> r = product();
      if (!r) return std::nullopt;
      // Folding into `v` as it goes makes operators group from the left: "10 - 4 - 3" is 3, not 9.
      v = op == '+' ? *v + *r : *v - *r;
    }
    return v;
  }

  std::optional<double> product() {
    std::optional<double> v = unary();
    while (v) {
      char op = peek();
      if (op != '*' && op != '/' && op != '%') break;
      ++pos_;
      std::optional<double> r = unary();
      if (!r) return std::nullopt;
      // Covers `%` as well as `/`, and -0.0 too, which compares equal to 0.
      if (op != '*' && *r == 0) return fail("division by zero");
      // `fmod` keeps the sign of the left side, and signs bind tighter than `%`: "-7 % 3" is -1.
      v = op == '*' ? *v * *r : op == '/' ? *v / *r : std::fmod(*v, *r);
    }
    return v;
  }

  std::optional<double> unary() {
    // Signs in a row are counted, not recursed into: a hundred thousand of them is only a sign.
    bool negative = false;
    for (char c = peek(); c == '-' || c == '+'; c = peek()) {
      negative ^= c == '-';
      ++pos_;
    }
    std::optional<double> v = operand();
    if (v && negative) *v = -*v;
    return v;
  }

  std::optional<double> operand() {
    char c = peek();
    if (c == '(') {
      // Bounds the recursion through `sum`. Closing a parenthesis gives its level back, so the
      // limit is on nesting, not on the number of pairs: the 33rd open at once is refused.
      if (++depth_ > max_parentheses) return fail("parentheses nested too deep");
      ++pos_;
      std::optional<double> v = sum();
      if (!v) return v;
      if (peek() != ')') return fail("missing \")\"");
      ++pos_;
      --depth_;
      return v;
    }
    return literal();
  }

  std::optional<double> literal() {
    skip_space();
    double v = 0;
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) return fail("the number is out of range");
    if (ec != std::errc() || end == first) return fail("expected a number");
    pos_ += static_cast<std::size_t>(end - first);
    return v;
  }

  char peek() {
    skip_space();
    // The '\0' at the end matches no operator or parenthesis, which is what ends the loops above.
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  std::optional<double> fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

namespace {
// A whole number of up to 15 digits, as most numbers in a scene are ("540", "-30"): exact as a
// double, and read without the general conversion's cost.
std::optional<double> small_whole_number(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  // Fifteen digits stay below 2^53 and cannot overflow the integer. A lone "-" has no digits and
  // is left to the general reading.
  if (digits.empty() || digits.size() > 15) return std::nullopt;
  std::int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -double(v) : double(v);  // "-0" is -0.0, as the general reading gives
}
}  // namespace

std::optional<double> parse_number(std::string_view text, std::string& error) {
  if (std::optional<double> whole = small_whole_number(text)) return whole;
  // Most other numbers are plain: read whole at once, the expression parser only for the rest.
  double plain = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), plain);
  std::optional<double> v;
  // The number must reach the end of the text: in "-2*3" the conversion stops at "*", so the
  // parser takes over. It also handles "+5", as `from_chars` accepts no leading plus.
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
    v = plain;
  else
    v = Expression(text).evaluate(error);
  // Checked after both readings, because `from_chars` accepts "inf" and "nan", and arithmetic such
  // as "1e308 * 10" overflows to infinity.
  if (v && !std::isfinite(*v)) {
    error = "the value is not a finite number";
    return std::nullopt;
  }
  return v;
}

}  // namespace toydeck::scene_file
