/*
 * Writes a saved game as lines of text and reads it back, both sides going through the records in
 * the same fixed order. Fields have no names of their own and are found by position, so a field
 * added or moved on one side must change in the same place on the other. Writing counts its lines
 * as it goes and states the count in the end line. Reading checks the header, the last newline and
 * that count over the whole text first, then takes line after line and gives up at the first one
 * that does not fit.
 */
#include "game/resume/saved_game_text.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace klondike::saved_game_text {

namespace {

constexpr std::string_view kDeal = "deal";
constexpr std::string_view kCounts = "counts";
constexpr std::string_view kFlags = "flags";
constexpr std::string_view kLayout = "layout";
constexpr std::string_view kColumn = "column";
constexpr std::string_view kFoundation = "foundation";
constexpr std::string_view kWaste = "waste";
constexpr std::string_view kStock = "stock";
constexpr std::string_view kHistory = "history";
constexpr std::string_view kMove = "move";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kOver = "over";
constexpr char kFaceUp = 'u';
constexpr char kFaceDown = 'd';
constexpr char kCardSeparator = ',';
constexpr int kMaxSlot = 2;
// Counts, seconds and scores beyond any game (34 years of play): the game adds to them, and a
// value near the limit of 32 bits would overflow.
constexpr long long kMaxCount = 1LL << 30;
// A screen height beyond any screen (in hundredths of a design unit).
constexpr long long kMaxHeightHundredths = 1LL << 24;

// Appends numbers and words to one text without a stream's cost.
class Writer {
  public:
    explicit Writer(size_t reserve) { text_.reserve(reserve); }
    Writer& word(std::string_view w) {
        separate();
        text_ += w;
        return *this;
    }
    // A 64-bit value needs at most 20 characters with its sign, so 24 are enough and the result's
    // error code need not be looked at.
    Writer& number(long long value) {
        separate();
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, result.ptr);
        return *this;
    }
    Writer& flag(bool value) { return number(value ? 1 : 0); }
    // A face-up card 12 in slot 0 with z 5 becomes "12,u,0,5". Only the ID goes through number(),
    // so the space comes before the card and none falls inside it.
    Writer& card(const SavedCard& c) {
        number(c.id);
        text_ += kCardSeparator;
        text_ += c.up ? kFaceUp : kFaceDown;
        text_ += kCardSeparator;
        // The slot is written as one character, which holds for 0 to 9 only; a larger kMaxSlot
        // would need number formatting here.
        text_ += static_cast<char>('0' + c.slot);
        text_ += kCardSeparator;
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, c.z);
        text_.append(digits, result.ptr);
        return *this;
    }
    void endLine() {
        text_ += '\n';
        fresh_ = true;
        ++lines_;
    }
    int lines() const { return lines_; }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(text_); }

  private:
    // The space goes before a field and not after it, so no line ends in one. splitFields would
    // turn a trailing space into an extra empty field, and the field counts would no longer match.
    void separate() {
        if (!fresh_) {
            text_ += ' ';
        }
        fresh_ = false;
    }
    std::string text_;
    bool fresh_ = true;
    int lines_ = 0;
};

// A negative index leaves the number out, as for the waste and the stock. An empty pile still gets
// its line, because the reader expects one for each pile.
void writePile(Writer& out, std::string_view name, int index, const SavedPile& pile) {
    out.word(name);
    if (index >= 0) {
        out.number(index);
    }
    for (const SavedCard& card : pile) {
        out.card(card);
    }
    out.endLine();
}

// The views point into `text`, which must outlive them. A final newline adds no empty line:
// "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // Lines may end in CR LF, as the settings store reads them.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// Gives at least one field, even for an empty line, so Reader::next can look at the front without
// a check. Two spaces in a row give an empty field between them, which then fails to parse.
std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    // The number must fill the whole text: "12x", " 12" and "+12" are refused, and so is a value
    // too large for T.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

template <class T>
bool parseIn(std::string_view text, T& out, long long low, long long high) {
    // The value is read wide and checked before it is narrowed, so 300 for a one-byte field is
    // refused instead of wrapping to 44. `out` keeps its value on failure.
    long long value = 0;
    if (!parseNumber(text, value) || value < low || value > high) {
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

bool parseFlag(std::string_view text, bool& out) {
    if (text != "0" && text != "1") {
        return false;
    }
    out = text == "1";
    return true;
}

bool parseCard(std::string_view text, SavedCard& card) {
    const auto parts = splitFields(text, kCardSeparator);
    // The size is tested first because the tests after it index into parts. A failed card may be
    // left half filled; the readers drop the whole game then.
    if (parts.size() != 4 || parts[1].size() != 1 ||
        (parts[1][0] != kFaceUp && parts[1][0] != kFaceDown)) {
        return false;
    }
    card.up = parts[1][0] == kFaceUp;
    return parseIn(parts[0], card.id, 0, kCardCount - 1) &&
           parseIn(parts[2], card.slot, 0, kMaxSlot) && parseNumber(parts[3], card.z);
}

// Reads the lines one after another in their fixed order.
class Reader {
  public:
    explicit Reader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

    // The fields of the next line if it starts with `name` (and, with index >= 0, that index).
    bool next(std::string_view name, int index = -1) {
        if (at_ >= lines_.size()) {
            return fail();
        }
        // at_ moves on before the line is checked, so after a refusal lineNumber() names the
        // refused line itself.
        fields_ = splitFields(lines_[at_++], ' ');
        if (fields_.front() != name) {
            return fail();
        }
        first_ = 1;
        // The index must be the expected one, so columns out of order or given twice are refused.
        // For "column 3 12,u,0,5" the cards start at field 2.
        if (index >= 0) {
            int found = -1;
            if (fields_.size() < 2 || !parseNumber(fields_[1], found) || found != index) {
                return fail();
            }
            first_ = 2;
        }
        return true;
    }
    // The fields after the name (and index).
    size_t count() const { return fields_.size() - first_; }
    // As with count(), this holds only after next() returned true, and i must be below count();
    // there is no bounds check.
    std::string_view field(size_t i) const { return fields_[first_ + i]; }
    bool pile(std::string_view name, int index, SavedPile& pile) {
        if (!next(name, index)) {
            return false;
        }
        pile.resize(count());
        for (size_t i = 0; i < count(); ++i) {
            if (!parseCard(field(i), pile[i])) {
                return fail();
            }
        }
        return true;
    }
    static bool fail() { return false; }
    // The number (1 up) of the line read last.
    size_t lineNumber() const { return at_; }
    bool atEnd() const { return at_ == lines_.size(); }

  private:
    std::vector<std::string_view> lines_;
    std::vector<std::string_view> fields_;
    size_t first_ = 1;
    size_t at_ = 0;
};

Read bad(std::string reason) {
    Read read;
    read.kind = Read::Kind::Bad;
    read.reason = std::move(reason);
    return read;
}

bool readCounts(Reader& in, SavedGame& game) {
    // The count is tested before the fields are read, since field() would run past the line
    // otherwise. The score may be negative, and the recycle count is held to the range of a signed
    // byte.
    return in.next(kCounts) && in.count() == 5 &&
           parseIn(in.field(0), game.elapsedTime, 0, kMaxCount) &&
           parseIn(in.field(1), game.score, -kMaxCount, kMaxCount) &&
           parseIn(in.field(2), game.moves, 0, kMaxCount) &&
           parseIn(in.field(3), game.recycleCount, -128, 127) &&
           parseIn(in.field(4), game.table.placements, 0, kMaxCount);
}

bool readFlags(Reader& in, SavedGame& game) {
    return in.next(kFlags) && in.count() == 6 && parseFlag(in.field(0), game.drawThree) &&
           parseFlag(in.field(1), game.recordInvalid) &&
           parseFlag(in.field(2), game.table.exceptionalCase) &&
           parseFlag(in.field(3), game.autoMode) && parseFlag(in.field(4), game.autoPlaced) &&
           parseFlag(in.field(5), game.autoPlaceButton);
}

bool readLayout(Reader& in, SavedColumnLayout& layout) {
    if (!in.next(kLayout) || in.count() != 2 + kColumnCount ||
        !parseIn(in.field(0), layout.heightHundredths, 0, kMaxHeightHundredths) ||
        !parseFlag(in.field(1), layout.reverse)) {
        return false;
    }
    for (size_t c = 0; c < layout.narrow.size(); ++c) {
        if (!parseIn(in.field(2 + c), layout.narrow[c], -1, 1)) {
            return false;
        }
    }
    return true;
}

bool readMove(Reader& in, MOVE_DATA& m) {
    // The widest line these ranges allow is 28 characters with its newline: 4 for the name, 10
    // spaces, 13 for the values and 1 for the end. Widening a range must keep it within
    // kMaxMoveLineSize, or a long history could exceed kMaxTextSize and not be loaded.
    return in.next(kMove) && in.count() == 10 && parseIn(in.field(0), m.drawn, -1, 3) &&
           parseIn(in.field(1), m.fanPos, 0, 9) && parseIn(in.field(2), m.openedRow, -1, 6) &&
           parseFlag(in.field(3), m.toCell) && parseFlag(in.field(4), m.fromCell) &&
           parseIn(in.field(5), m.toPile, 0, 6) && parseIn(in.field(6), m.fromPile, 0, 6) &&
           parseIn(in.field(7), m.depth, 0, kCardCount - 1) &&
           parseFlag(in.field(8), m.drawThree) && parseFlag(in.field(9), m.reverseType);
}

}  // namespace

// Values are written without a range check, so they must already lie within the limits that read()
// sets.
std::string write(const SavedGame& game) {
    const SavedTable& table = game.table;
    // The reserve is an estimate that spares reallocations; the text may grow beyond it.
    Writer out(1024 + 36 * game.history.size());
    // A game without its layout (made by hand, or read from a first-version file) is written in
    // the first version, which has no place for it.
    out.word(kMagic).number(table.layout ? kVersion : kVersionWithoutLayout).endLine();
    out.word(kDeal);
    for (const int32_t id : table.deal) {
        out.number(id);
    }
    out.endLine();
    out.word(kCounts)
        .number(game.elapsedTime)
        .number(game.score)
        .number(game.moves)
        .number(game.recycleCount)
        .number(table.placements)
        .endLine();
    out.word(kFlags)
        .flag(game.drawThree)
        .flag(game.recordInvalid)
        .flag(table.exceptionalCase)
        .flag(game.autoMode)
        .flag(game.autoPlaced)
        .flag(game.autoPlaceButton)
        .endLine();
    if (table.layout) {
        out.word(kLayout).number(table.layout->heightHundredths).flag(table.layout->reverse);
        for (const int8_t squeeze : table.layout->narrow) {
            out.number(squeeze);
        }
        out.endLine();
    }
    for (int c = 0; c < kColumnCount; ++c) {
        writePile(out, kColumn, c, table.columns[static_cast<size_t>(c)]);
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        writePile(out, kFoundation, f, table.foundations[static_cast<size_t>(f)]);
    }
    writePile(out, kWaste, -1, table.waste);
    writePile(out, kStock, -1, table.stock);
    // The count comes before the moves so that the reader can size the history first.
    out.word(kHistory).number(static_cast<long long>(game.history.size())).endLine();
    for (const MOVE_DATA& m : game.history) {
        out.word(kMove)
            .number(m.drawn)
            .number(m.fanPos)
            .number(m.openedRow)
            .flag(m.toCell)
            .flag(m.fromCell)
            .number(m.toPile)
            .number(m.fromPile)
            .number(m.depth)
            .flag(m.drawThree)
            .flag(m.reverseType)
            .endLine();
    }
    // Taken before the end line is begun, so that line does not count itself. With a layout and 3
    // moves it says 22: 5 lines up to the layout, 11 columns and foundations, waste, stock,
    // history and the moves.
    const int lines = out.lines();
    out.word(kEnd).number(lines).endLine();
    return out.take();
}

std::string writeOver() {
    Writer out(32);
    out.word(kMagic).number(kVersion).endLine();
    out.word(kOver).endLine();
    // The 2 stands for the two lines above and must change with them.
    out.word(kEnd).number(2).endLine();
    return out.take();
}

Read read(const std::string& text) {
    // The code below takes the first line and the last character without asking whether there is
    // one.
    if (text.empty()) {
        return bad("empty");
    }
    std::vector<std::string_view> lines = splitLines(text);
    const auto header = splitFields(lines.front(), ' ');
    int version = 0;
    if (header.size() != 2 || header[0] != kMagic || !parseNumber(header[1], version)) {
        return bad("not a saved game");
    }
    // Tested before the end of the text, so that a file in another format is reported by its
    // version and not as truncated.
    if (version != kVersion && version != kVersionWithoutLayout) {
        return bad("format version " + std::string(header[1]));
    }
    // A cut inside the end line can leave a number that still parses, such as "end 12" from "end
    // 123"; the missing newline gives it away.
    if (text.back() != '\n') {
        return bad("truncated");
    }
    const auto last = splitFields(lines.back(), ' ');
    size_t counted = 0;
    if (last.size() != 2 || last[0] != kEnd || !parseNumber(last[1], counted)) {
        return bad("truncated");
    }
    // Catches lines lost or added in the middle, where the beginning and the end still look right.
    if (counted != lines.size() - 1) {
        return bad("bad end line");
    }
    // Without the end line, the reader is at its end exactly after the last move.
    lines.pop_back();

    if (lines.size() == 2 && lines[1] == kOver) {
        Read read;
        read.kind = Read::Kind::Over;
        return read;
    }

    Reader in(std::move(lines));
    in.next(kMagic);
    Read read;
    SavedGame& game = read.game;
    SavedTable& table = game.table;
    auto badLine = [&in] { return bad("bad line " + std::to_string(in.lineNumber())); };
    if (!in.next(kDeal) || in.count() != static_cast<size_t>(kCardCount)) {
        return badLine();
    }
    // Only the range is checked here, so an ID given twice passes and is left to checkSavedGame.
    for (size_t k = 0; k < table.deal.size(); ++k) {
        if (!parseIn(in.field(k), table.deal[k], 0, kCardCount - 1)) {
            return badLine();
        }
    }
    if (!readCounts(in, game) || !readFlags(in, game)) {
        return badLine();
    }
    // A version 1 file leaves the layout unset. A layout line in such a file is refused, as column
    // 0 is expected in its place.
    if (version == kVersion && !readLayout(in, table.layout.emplace())) {
        return badLine();
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (!in.pile(kColumn, c, table.columns[static_cast<size_t>(c)])) {
            return badLine();
        }
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        if (!in.pile(kFoundation, f, table.foundations[static_cast<size_t>(f)])) {
            return badLine();
        }
    }
    if (!in.pile(kWaste, -1, table.waste) || !in.pile(kStock, -1, table.stock)) {
        return badLine();
    }
    size_t moves = 0;
    // The limit is applied before the resize, so a damaged count cannot ask for a huge history.
    if (!in.next(kHistory) || in.count() != 1 || !parseIn(in.field(0), moves, 0, kMaxHistory)) {
        return badLine();
    }
    game.history.resize(moves);
    for (MOVE_DATA& move : game.history) {
        if (!readMove(in, move)) {
            return badLine();
        }
    }
    if (!in.atEnd()) {
        // Called only to step onto the first surplus line, so that the message names that line;
        // its result does not matter.
        in.next(kEnd);
        return badLine();
    }
    // Set last; each failure above returns a fresh Bad result, so a half-read game does not get
    // out.
    read.kind = Read::Kind::Game;
    return read;
}

}  // namespace klondike::saved_game_text
