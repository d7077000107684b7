#include "game/key_values.h"

#include <optional>

#include "game/ascii_case.h"

namespace obrisk::game {

const KeyValue* KeyValue::child(std::string_view name) const {
    for (const KeyValue& c : children) {
        if (SameIgnoringCase(c.key, name)) return &c;
    }
    return nullptr;
}

const std::string* KeyValue::text(std::string_view name) const {
    const KeyValue* c = child(name);
    return c && !c->block ? &c->value : nullptr;
}

namespace {

enum class Kind { Open, Close, Word, End };

struct Token {
    Kind kind = Kind::End;
    std::string word;
};

class Tokens {
  public:
    explicit Tokens(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    // The next token, conditions passed over; none, with `error` set, for an unclosed quote.
    std::optional<Token> next() {
        for (;;) {
            std::optional<Token> token = read();
            if (!token || token->kind != Kind::Word || quoted_ || !isCondition(token->word)) {
                return token;
            }
        }
    }

    const char* error = nullptr;

  private:
    static bool isCondition(const std::string& word) {
        return word.size() >= 2 && word.front() == '[' && word.back() == ']';
    }

    void skipSpaceAndComments() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    std::optional<Token> read() {
        skipSpaceAndComments();
        quoted_ = false;
        if (pos_ >= text_.size()) return Token{Kind::End, {}};
        const char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return Token{c == '{' ? Kind::Open : Kind::Close, {}};
        }
        Token token{Kind::Word, {}};
        if (c == '"') {
            quoted_ = true;
            for (++pos_; pos_ < text_.size(); ++pos_) {
                const char d = text_[pos_];
                if (d == '"') {
                    ++pos_;
                    return token;
                }
                if (d == '\\' && pos_ + 1 < text_.size() &&
                    (text_[pos_ + 1] == '\\' || text_[pos_ + 1] == '"')) {
                    ++pos_;
                }
                token.word += text_[pos_];
            }
            error = "has a quotation that is never closed";
            return std::nullopt;
        }
        while (pos_ < text_.size()) {
            const char d = text_[pos_];
            if (d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == '\f' || d == '\v' ||
                d == '{' || d == '}' || d == '"') {
                break;
            }
            token.word += d;
            ++pos_;
        }
        return token;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool quoted_ = false;
};

Result<std::vector<KeyValue>> failed(const char* reason) {
    return Result<std::vector<KeyValue>>::failure("", reason);
}

}  // namespace

Result<std::vector<KeyValue>> ParseKeyValues(std::string_view text) {
    Tokens tokens(text);
    // The blocks being filled, outermost first; their depth is bounded, so that neither this
    // nor the tree's destruction runs deep.
    std::vector<KeyValue> open(1);
    for (;;) {
        std::optional<Token> token = tokens.next();
        if (!token) return failed(tokens.error);
        if (token->kind == Kind::End) {
            if (open.size() > 1) return failed("ends inside a block");
            return std::move(open.front().children);
        }
        if (token->kind == Kind::Close) {
            if (open.size() == 1) return failed("closes a block it never opened");
            KeyValue done = std::move(open.back());
            open.pop_back();
            open.back().children.push_back(std::move(done));
            continue;
        }
        if (token->kind == Kind::Open) return failed("opens a block without a key");
        std::optional<Token> value = tokens.next();
        if (!value) return failed(tokens.error);
        if (value->kind == Kind::Word) {
            KeyValue pair;
            pair.key = std::move(token->word);
            pair.value = std::move(value->word);
            open.back().children.push_back(std::move(pair));
        } else if (value->kind == Kind::Open) {
            if (open.size() > static_cast<std::size_t>(kMaxKeyValueDepth)) {
                return failed("nests blocks too deep");
            }
            KeyValue block;
            block.key = std::move(token->word);
            block.block = true;
            open.push_back(std::move(block));
        } else {
            return failed("has a key without a value");
        }
    }
}

}  // namespace obrisk::game
