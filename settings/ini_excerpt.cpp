#include "settings/ini_excerpt.h"

#include <algorithm>
#include <optional>

#include "settings/ini_lines.h"

namespace obrisk::ini {

void Excerpt::add(std::string_view bytes) {
    // Room for the largest block kept, taken once: growing step by step would copy it and touch
    // fresh pages at every step. The pages a small file leaves untouched cost nothing.
    if (kept_.capacity() < largeBlock_) kept_.reserve(largeBlock_ + bytes.size());
    pending_ += bytes;
    // A line that runs on (quotes open over a megabyte) is looked at again only once its bytes
    // have doubled, so that its length is scanned a bounded number of times.
    if (pending_.size() >= waitFor_) take(false);
}

Document Excerpt::finish() && {
    take(true);
    // The room a block left out took goes back.
    kept_.shrink_to_fit();
    return Document(std::move(kept_), std::move(leftOut_));
}

void Excerpt::keep(std::string_view bytes) {
    if (leavingOut_) return;
    kept_ += bytes;
    if (kept_.size() - blockStart_ > largeBlock_) {
        kept_.resize(blockStart_);
        leavingOut_ = true;
        if (std::find(leftOut_.begin(), leftOut_.end(), group_) == leftOut_.end())
            leftOut_.push_back(group_);
    }
}

void Excerpt::take(bool atEnd) {
    const std::string_view b = pending_;
    std::size_t at = 0;
    if (!started_) {
        if (!atEnd && b.size() < kByteOrderMark.size()) return;
        if (b.starts_with(kByteOrderMark)) {
            kept_ += kByteOrderMark;
            at = kByteOrderMark.size();
        }
        started_ = true;
        blockStart_ = kept_.size();
    }
    // Each block begins at a header, which always begins a line: the blocks kept, put together,
    // are read line for line as they are in the file.
    for (;;) {
        const std::size_t plain = SkipPlainLines(b, at);
        keep(b.substr(at, plain - at));
        at = plain;
        const std::optional<LogicalLine> line = NextLine(b, at);
        // What QSettings skips is all that is left, or a line the bytes to come may go on.
        if (!line || (!atEnd && line->end >= b.size())) break;
        if (line->kind == LogicalLine::Kind::Header) {
            keep(b.substr(at, line->begin - at));
            at = line->begin;
            group_ = HeaderGroup(b, *line);
            blockStart_ = kept_.size();
            leavingOut_ = false;
        }
        keep(b.substr(at, line->end - at));
        at = line->end;
    }
    pending_.erase(0, at);
    waitFor_ = std::max<std::size_t>(2 * pending_.size(), 1);
}

}  // namespace obrisk::ini
