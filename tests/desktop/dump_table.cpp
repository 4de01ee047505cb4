/*
 * Turns the JSON of a dump into the model's Table, pile by pile and in the dump's card order; a
 * missing key or pile throws from at() instead of leaving a gap.
 */
#include "tests/desktop/dump_table.h"

namespace klondike::desktop::scripted {

namespace {

Pile readPile(const Json& cards) {
    Pile pile;
    for (const auto& c : cards) {
        // Only "lit" may be absent, and then counts as false.
        pile.push_back({c.at("id").get<int>(), c.at("up").get<bool>(), c.at("x").get<double>(),
                        c.at("y").get<double>(), c.value("lit", false)});
    }
    return pile;
}

}  // namespace

Table readTable(const Json& dump) {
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

}  // namespace klondike::desktop::scripted
