#include "game/json_value.h"

#include <cstddef>
#include <cstdint>

#include "game/utf8_append.h"

namespace obrisk::game {
namespace {

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    Result<JsonValue> document() {
        JsonValue top;
        blanks();
        if (!value(top, 0)) return fail();
        blanks();
        if (p_ != text_.size()) return fail("has more after its value");
        return top;
    }

  private:
    Result<JsonValue> fail(std::string why = {}) const {
        if (why.empty()) why = reason_.empty() ? "is not JSON" : reason_;
        return Result<JsonValue>::failure("", std::move(why));
    }

    bool refuse(const char* why) {
        if (reason_.empty()) reason_ = why;
        return false;
    }

    void blanks() {
        while (p_ < text_.size() &&
               (text_[p_] == ' ' || text_[p_] == '\t' || text_[p_] == '\n' || text_[p_] == '\r')) {
            ++p_;
        }
    }

    bool word(std::string_view w) {
        if (text_.substr(p_, w.size()) != w) return refuse("is not JSON");
        p_ += w.size();
        return true;
    }

    bool value(JsonValue& out, int depth) {
        if (p_ == text_.size()) return refuse("ends before its value");
        switch (text_[p_]) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"':
                out.kind = JsonValue::Kind::String;
                return string(out.text);
            case 't':
                out.kind = JsonValue::Kind::Boolean;
                out.boolean = true;
                return word("true");
            case 'f':
                out.kind = JsonValue::Kind::Boolean;
                return word("false");
            case 'n':
                out.kind = JsonValue::Kind::Null;
                return word("null");
            default:
                out.kind = JsonValue::Kind::Number;
                return number(out.text);
        }
    }

    bool deeper(int depth) { return depth < kMaxJsonDepth || refuse("nests too deep"); }

    bool object(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Object;
        if (!deeper(depth)) return false;
        ++p_;
        blanks();
        if (p_ < text_.size() && text_[p_] == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            JsonValue member;
            blanks();
            if (p_ == text_.size() || text_[p_] != '"') return refuse("is not JSON");
            if (!string(member.key)) return false;
            blanks();
            if (p_ == text_.size() || text_[p_] != ':') return refuse("is not JSON");
            ++p_;
            blanks();
            if (!value(member, depth + 1)) return false;
            out.items.push_back(std::move(member));
            blanks();
            if (p_ == text_.size()) return refuse("ends inside an object");
            if (text_[p_] == '}') {
                ++p_;
                return true;
            }
            if (text_[p_++] != ',') return refuse("is not JSON");
        }
    }

    bool array(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Array;
        if (!deeper(depth)) return false;
        ++p_;
        blanks();
        if (p_ < text_.size() && text_[p_] == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            JsonValue item;
            blanks();
            if (!value(item, depth + 1)) return false;
            out.items.push_back(std::move(item));
            blanks();
            if (p_ == text_.size()) return refuse("ends inside an array");
            if (text_[p_] == ']') {
                ++p_;
                return true;
            }
            if (text_[p_++] != ',') return refuse("is not JSON");
        }
    }

    bool digits() {
        const std::size_t from = p_;
        while (p_ < text_.size() && text_[p_] >= '0' && text_[p_] <= '9') ++p_;
        return p_ > from;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool number(std::string& out) {
        const std::size_t from = p_;
        if (p_ < text_.size() && text_[p_] == '-') ++p_;
        if (p_ < text_.size() && text_[p_] == '0') {
            ++p_;
        } else if (!digits()) {
            return refuse("is not JSON");
        }
        if (p_ < text_.size() && text_[p_] == '.') {
            ++p_;
            if (!digits()) return refuse("is not JSON");
        }
        if (p_ < text_.size() && (text_[p_] == 'e' || text_[p_] == 'E')) {
            ++p_;
            if (p_ < text_.size() && (text_[p_] == '+' || text_[p_] == '-')) ++p_;
            if (!digits()) return refuse("is not JSON");
        }
        out = std::string(text_.substr(from, p_ - from));
        return true;
    }

    bool hex4(std::uint32_t& code) {
        if (text_.size() - p_ < 4) return refuse("ends inside a string");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[p_++];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return refuse("has a bad \\u escape");
            code = code << 4 | static_cast<std::uint32_t>(d);
        }
        return true;
    }

    // The string whose quote is at the current byte, unescaped onto `out`.
    bool string(std::string& out) {
        ++p_;
        for (;;) {
            if (p_ == text_.size()) return refuse("ends inside a string");
            const char c = text_[p_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return refuse("has a control character");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p_ == text_.size()) return refuse("ends inside a string");
            switch (text_[p_++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!hex4(code)) return false;
                    if (code >= 0xDC00 && code <= 0xDFFF) return refuse("has a lone surrogate");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (text_.substr(p_, 2) != "\\u") return refuse("has a lone surrogate");
                        p_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return refuse("has a lone surrogate");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    return refuse("has a bad escape");
            }
        }
    }

    std::string_view text_;
    std::size_t p_ = 0;
    std::string reason_;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->key == name) return &*it;
    }
    return nullptr;
}

const std::string* JsonValue::string(std::string_view name) const {
    const JsonValue* m = member(name);
    return m && m->kind == Kind::String ? &m->text : nullptr;
}

Result<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).document();
}

}  // namespace obrisk::game
