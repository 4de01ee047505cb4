/*
 * Turns a dump into plain piles of cards and answers three questions about them: whether the table
 * is sound, which step to take next, and what the table must look like after it. A caller reads a
 * Table, asks chooseStep for a move, and compares expectedAfter with a freshly read Table through
 * differences. The functions share no state, and a step's column index holds only for the table it
 * was chosen on. In each pile the last element is the top card, so dealing, moving and uncovering
 * all work at the back of a vector.
 */
#include "tests/desktop/table_model.h"

#include <algorithm>
#include <set>

namespace klondike::desktop::scripted {

namespace {

constexpr int kRanks = 13;
constexpr int kAce = 1;
constexpr int kKing = 13;
constexpr int kDrawThreeCount = 3;

// Ids run through the suits in blocks of thirteen: id 21 gives suit 21 / 13 = 1 and, in rankOf,
// rank 21 % 13 + 1 = 9.
int suitOf(int id) {
    return id / kRanks;
}

// A missing id, face or position makes at() throw, while a missing "lit" just counts as false.
Pile readPile(const Json& cards) {
    Pile pile;
    for (const auto& c : cards) {
        pile.push_back({c.at("id").get<int>(), c.at("up").get<bool>(), c.at("x").get<double>(),
                        c.at("y").get<double>(), c.value("lit", false)});
    }
    return pile;
}

// Position and lighting are left out on purpose: expectedAfter moves cards without computing new
// coordinates, so comparing them would report a difference after each card move.
bool samePile(const Pile& a, const Pile& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].up != b[i].up) {
            return false;
        }
    }
    return true;
}

// A column emptied by the move has no card to turn, and back() on an empty vector is undefined,
// hence the test.
void turnUpTop(Pile& column) {
    if (!column.empty()) {
        column.back().up = true;
    }
}

// The first face-up card of a column, or -1.
int firstUp(const Pile& column) {
    for (size_t i = 0; i < column.size(); ++i) {
        if (column[i].up) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// The + 1 makes ranks start at 1, so the ace of a suit is the id that divides evenly by 13.
int rankOf(int id) {
    return id % kRanks + 1;
}

// Suits 0 to 3 are spades, hearts, clubs and diamonds, as in describe, so the odd ones are red.
// Reordering the suits would break this test.
bool isRed(int id) {
    return suitOf(id) % 2 == 1;
}

// A king fits on nothing here, since no card has rank 14. Callers therefore handle a king and an
// empty column on their own.
bool fitsOnColumn(int card, int onto) {
    return rankOf(onto) == rankOf(card) + 1 && isRed(onto) != isRed(card);
}

// The piles are taken in the order of the dump, bottom card first, and the rest of the code relies
// on back() being the top.
Table Table::read(const Json& dump) {
    const Json& t = dump.at("table");
    Table table;
    for (int i = 0; i < kColumnCount; ++i) {
        table.columns[i] = readPile(t.at("columns").at(i));
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        table.foundations[i] = readPile(t.at("foundations").at(i));
    }
    table.waste = readPile(t.at("waste"));
    table.stock = readPile(t.at("stock"));
    return table;
}

int Table::cardCount() const {
    size_t n = waste.size() + stock.size();
    for (const auto& p : columns) {
        n += p.size();
    }
    for (const auto& p : foundations) {
        n += p.size();
    }
    return static_cast<int>(n);
}

// Empty columns do not count against the result, so a table with no column cards at all gives
// true.
bool Table::everyColumnCardUp() const {
    for (const auto& column : columns) {
        for (const auto& card : column) {
            if (!card.up) {
                return false;
            }
        }
    }
    return true;
}

int Table::foundationFor(int card) const {
    for (int f = 0; f < kFoundationCount; ++f) {
        const Pile& pile = foundations[f];
        // The two cases cannot overlap: an empty pile takes only an ace, and an ace fits no filled
        // pile because its rank would have to be one above another card's. With the 4 of hearts on
        // top, only the 5 of hearts is accepted.
        if (pile.empty() ? rankOf(card) == kAce
                         : suitOf(pile.back().id) == suitOf(card) &&
                               rankOf(pile.back().id) + 1 == rankOf(card)) {
            return f;
        }
    }
    return -1;
}

int Table::tapDestination(int column, int index) const {
    const Pile& source = column == kFromWaste ? waste : columns[column];
    if (source.empty()) {
        return -1;
    }
    // For the waste the index is ignored and the top card is meant. For a column it must be a
    // valid position, as it is not checked here.
    const int moving = column == kFromWaste ? source.back().id : source[index].id;
    const bool single = column == kFromWaste || index + 1 == static_cast<int>(source.size());
    // Only the last card of a column can go to a foundation. A run of several cards skips this
    // part even if its first card would fit there.
    if (single) {
        int f = foundationFor(moving);
        if (f >= 0) {
            // The offset keeps foundations apart from columns 0 to 6: foundation 2 comes back as
            // 102.
            return kToFoundation + f;
        }
    }
    for (int c = 0; c < kColumnCount; ++c) {
        // The source column needs no exclusion. Its own top card is either the moving card or a
        // lower one of the run, and neither is one rank higher.
        if (!columns[c].empty() && fitsOnColumn(moving, columns[c].back().id)) {
            return c;
        }
    }
    if (rankOf(moving) == kKing) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (columns[c].empty()) {
                return c;
            }
        }
    }
    return -1;
}

std::string describe(const Card& card) {
    static const char* const kRankNames[] = {"A", "2", "3",  "4", "5", "6", "7",
                                             "8", "9", "10", "J", "Q", "K"};
    static const char* const kSuitNames[] = {"♠", "♥", "♣", "♦"};
    // Ranks start at 1 and the name table at 0, hence the - 1. Id 21 becomes "9♥", or "[9♥]" when
    // face down.
    std::string name = std::string(kRankNames[rankOf(card.id) - 1]) + kSuitNames[suitOf(card.id)];
    return card.up ? name : "[" + name + "]";
}

std::string describe(const Pile& pile) {
    std::string text;
    for (const auto& card : pile) {
        text += (text.empty() ? "" : " ") + describe(card);
    }
    return text.empty() ? "(empty)" : text;
}

// Each differing pile adds its own line, so one wrong move usually shows up twice, at its source
// and at its destination.
std::string differences(const Table& expected, const Table& actual) {
    std::string text;
    auto compare = [&](const std::string& name, const Pile& e, const Pile& a) {
        if (!samePile(e, a)) {
            text += name + ": expected " + describe(e) + ", got " + describe(a) + "\n";
        }
    };
    for (int i = 0; i < kColumnCount; ++i) {
        compare("column " + std::to_string(i), expected.columns[i], actual.columns[i]);
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        compare("foundation " + std::to_string(i), expected.foundations[i], actual.foundations[i]);
    }
    compare("waste", expected.waste, actual.waste);
    compare("stock", expected.stock, actual.stock);
    return text;
}

std::string unsoundness(const Table& table) {
    std::string text;
    std::set<int> seen;
    auto count = [&](const Pile& pile) {
        for (const auto& card : pile) {
            // The range test comes first, so an unknown id never enters the set. The set's size is
            // then the number of different valid cards: 52 cards with one id doubled give a "twice
            // or unknown" line and also "51 cards on the table".
            if (card.id < 0 || card.id >= kDeckSize || !seen.insert(card.id).second) {
                text += "card " + std::to_string(card.id) + " twice or unknown\n";
            }
        }
    };
    for (const auto& p : table.columns) {
        count(p);
        for (size_t i = 1; i < p.size(); ++i) {
            // Looking at neighbours is enough: if a face-down card lies anywhere above a face-up
            // one, some adjacent pair must change from up to down.
            if (p[i - 1].up && !p[i].up) {
                text += "a face-down card on a face-up one: " + describe(p) + "\n";
            }
        }
    }
    for (const auto& p : table.foundations) {
        count(p);
    }
    count(table.waste);
    count(table.stock);
    if (seen.size() != kDeckSize) {
        text += std::to_string(seen.size()) + " cards on the table\n";
    }
    auto allFaces = [&](const std::string& name, const Pile& pile, bool up) {
        for (const auto& card : pile) {
            if (card.up != up) {
                text += name + " holds " + describe(card) + "\n";
            }
        }
    };
    for (const auto& p : table.foundations) {
        allFaces("a foundation", p, true);
    }
    allFaces("the waste", table.waste, true);
    allFaces("the stock", table.stock, false);
    return text;
}

// A run reaches from index to the top, so index 5 in a column of 8 cards means 3 cards. The table
// must be the one before the move.
int Step::cardCount(const Table& table) const {
    if (kind != Kind::ToColumn && kind != Kind::ToFoundation) {
        return 0;
    }
    return from == kFromWaste ? 1 : static_cast<int>(table.columns[from].size()) - index;
}

std::string Step::describe(const Table& table) const {
    switch (kind) {
        case Kind::Deal:
            return "deal from the stock";
        case Kind::TurnBack:
            return "turn the waste back";
        default:
            break;
    }
    const Pile& source = from == kFromWaste ? table.waste : table.columns[from];
    // The copy takes the waste's last card or the column's cards from index upwards. For a waste
    // step the waste must hold a card, or end() - 1 points outside the vector.
    Pile moved(from == kFromWaste ? source.end() - 1 : source.begin() + index, source.end());
    std::string where = from == kFromWaste ? "the waste" : "column " + std::to_string(from);
    std::string dest = kind == Kind::ToColumn ? "column " + std::to_string(to)
                                              : "foundation " + std::to_string(to);
    // The qualification is needed because the member function of the same name hides the free
    // ones.
    return scripted::describe(moved) + " from " + where + " to " + dest;
}

std::optional<Step> chooseStep(const Table& table) {
    using Kind = Step::Kind;
    // 1. Home: column tops first, then the waste.
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& p = table.columns[c];
        if (!p.empty() && p.back().up) {
            int f = table.foundationFor(p.back().id);
            if (f >= 0) {
                return Step{Kind::ToFoundation, c, static_cast<int>(p.size()) - 1, f};
            }
        }
    }
    if (!table.waste.empty()) {
        int f = table.foundationFor(table.waste.back().id);
        if (f >= 0) {
            return Step{Kind::ToFoundation, kFromWaste, 0, f};
        }
    }
    // 2. A whole face-up run onto another column, when that turns a card up, or empties the
    //    column while a king waits elsewhere.
    bool kingWaiting = !table.waste.empty() && rankOf(table.waste.back().id) == kKing;
    // The search starts at 1 because a king at the bottom of a column already has a column to
    // itself and gains nothing from another empty one.
    for (const auto& p : table.columns) {
        for (size_t i = 1; i < p.size(); ++i) {
            kingWaiting = kingWaiting || (p[i].up && rankOf(p[i].id) == kKing);
        }
    }
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& p = table.columns[c];
        int first = firstUp(p);
        // An empty column gives -1, and so does one without a face-up card. Neither has a run to
        // move.
        if (first < 0) {
            continue;
        }
        const int card = p[first].id;
        const bool uncovers = first > 0;
        // A run that starts at the bottom turns nothing up, so moving it only pays if it frees the
        // column for a waiting king. A bottom king is skipped too, or it could wander between
        // empty columns for ever.
        if (!uncovers && !(kingWaiting && rankOf(card) != kKing)) {
            continue;
        }
        for (int d = 0; d < kColumnCount; ++d) {
            const Pile& target = table.columns[d];
            if (d == c) {
                continue;
            }
            if ((!target.empty() && fitsOnColumn(card, target.back().id)) ||
                (target.empty() && rankOf(card) == kKing && uncovers)) {
                return Step{Kind::ToColumn, c, first, d};
            }
        }
    }
    // 3. The waste's card onto a column, a king onto an empty one.
    if (!table.waste.empty()) {
        const int card = table.waste.back().id;
        for (int d = 0; d < kColumnCount; ++d) {
            const Pile& target = table.columns[d];
            if ((!target.empty() && fitsOnColumn(card, target.back().id)) ||
                (target.empty() && rankOf(card) == kKing)) {
                return Step{Kind::ToColumn, kFromWaste, 0, d};
            }
        }
    }
    // 4. The stock.
    if (!table.stock.empty()) {
        // Stock steps come last, when no card move above was found. They leave the card fields at
        // their defaults, which expectedAfter does not read for these kinds.
        return Step{Kind::Deal};
    }
    if (!table.waste.empty()) {
        return Step{Kind::TurnBack};
    }
    return std::nullopt;
}

Table expectedAfter(const Table& before, const Step& step, bool drawThree) {
    Table after = before;
    switch (step.kind) {
        case Step::Kind::Deal: {
            // With draw three and two cards left, n is 2. The loop's own test for an empty stock
            // covers the single deal, where n is 1 regardless of the stock's size.
            size_t n = drawThree ? std::min<size_t>(kDrawThreeCount, after.stock.size()) : 1;
            for (size_t i = 0; i < n && !after.stock.empty(); ++i) {
                Card card = after.stock.back();
                after.stock.pop_back();
                card.up = true;
                // Cards go over one by one, so their order flips: a stock ending 7, 8, 9 puts 9,
                // 8, 7 on the waste and leaves the 7 playable.
                after.waste.push_back(card);
            }
            return after;
        }
        case Step::Kind::TurnBack:
            // Reading the waste backwards undoes the flip of dealing: waste 9, 8, 7 becomes stock
            // 7, 8, 9 with the 9 on top again, so the next pass deals in the same order. The waste
            // must not be cleared before this copy.
            after.stock.assign(after.waste.rbegin(), after.waste.rend());
            for (auto& card : after.stock) {
                card.up = false;
            }
            after.waste.clear();
            return after;
        default:
            break;
    }
    Pile moved;
    if (step.from == kFromWaste) {
        moved.push_back(after.waste.back());
        after.waste.pop_back();
    } else {
        Pile& source = after.columns[step.from];
        // The run is copied before resize cuts it off. Only then is the new top card the uncovered
        // one, so turning it up has to follow the cut.
        moved.assign(source.begin() + step.index, source.end());
        source.resize(step.index);
        turnUpTop(source);
    }
    Pile& dest =
        step.kind == Step::Kind::ToColumn ? after.columns[step.to] : after.foundations[step.to];
    dest.insert(dest.end(), moved.begin(), moved.end());
    return after;
}

}  // namespace klondike::desktop::scripted
