/*
 * Builds the card sprite sheet by painting each picture on a canvas of its own and handing that
 * canvas to one SheetWriter together with a frame name and a description. The faces are made suit
 * by suit, then come the back and the particles. The sheet is written once at the end, after the
 * last picture has been added. The lookup tables are tied together by index alone.
 */
#include "assets/card_sheet.h"

#include <array>
#include <cstdio>
#include <memory>

#include "assets/card_painter.h"
#include "assets/particle_painter.h"
#include "assets/sheet_writer.h"

namespace assetpack {

namespace {

constexpr const char* kPlist = "SolitaireType-0001-default.plist";
constexpr const char* kTexture = "SolitaireType-0001-default.png";
constexpr int kRanks = 13;

// Suits in picture-number order with their frame-name letters.
constexpr std::array<Suit, 4> kSuits = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
// Read with the same index as kSuits: index 1 gives Hearts, the letter h and the name hearts.
// Reordering one table without the others would put wrong names on the faces.
constexpr std::array<char, 4> kSuitLetters = {'s', 'h', 'c', 'd'};
constexpr std::array<const char*, 4> kSuitNames = {"spades", "hearts", "clubs", "diamonds"};
// Indexed by the particle kind, so kParticleKinds must not exceed the four names here.
constexpr std::array<const char*, 4> kParticleNames = {"gold", "rose", "sky blue", "green"};

std::string rankName(int rank) {
    switch (rank) {
        case 1:
            return "ace";
        case 11:
            return "jack";
        case 12:
            return "queen";
        case 13:
            return "king";
        default:
            return std::to_string(rank);
    }
}

}  // namespace

void writeCardSheet(PackWriter& pack) {
    SheetWriter sheet;
    for (std::size_t s = 0; s < kSuits.size(); ++s) {
        for (int rank = 1; rank <= kRanks; ++rank) {
            auto canvas = std::make_unique<Canvas>(kCardWidth, kCardHeight);
            paintCardFace(canvas->cr(), kSuits[s], rank);
            char name[16];
            // The rank is padded to two digits, so the ace of spades becomes s01.png. That is
            // seven characters plus the terminator, well within the buffer.
            std::snprintf(name, sizeof name, "%c%02d.png", kSuitLetters[s], rank);
            // Ownership of the canvas passes to the sheet here, so the painting has to be finished
            // before this call.
            sheet.add(name, std::move(canvas),
                      "Face of the " + rankName(rank) + " of " + kSuitNames[s] +
                          " (100 x 150 units, centred on the card node).");
        }
    }
    auto back = std::make_unique<Canvas>(kCardWidth, kCardHeight);
    paintCardBack(back->cr());
    // The letter z is not a suit letter, so this name cannot collide with a face.
    sheet.add("z01.png", std::move(back), "Card back (100 x 150 units).");
    for (int kind = 0; kind < kParticleKinds; ++kind) {
        auto canvas = std::make_unique<Canvas>(kParticleSize, kParticleSize);
        paintParticle(canvas->cr(), kind);
        sheet.add("particle_" + std::to_string(kind) + ".png", std::move(canvas),
                  std::string("Firework particle of burst ") + std::to_string(kind) + " (" +
                      kParticleNames[static_cast<std::size_t>(kind)] +
                      "), shown at scale 0.2 and turned along its ray.");
    }
    sheet.write(pack, kPlist, kTexture);
}

}  // namespace assetpack
