/*
 * Holds the wording of the help page as two lists of blocks, one for each language, and hands out
 * the one asked for. A block pairs a kind with a text and carries no position: the page layout
 * walks the list from front to back, so the order here is the order on the page. The page's height
 * is measured from these blocks, so adding or removing one needs no change to the layout.
 */
#include "assets/help_texts.h"

namespace assetpack {

namespace {

using K = HelpBlock::Kind;

// The bold tags work because the layout turns markup on, so a bare less-than sign in a text would
// be taken for the start of a tag. Neighbouring string literals are joined without a gap, which is
// why the pieces end in a space. The text of the table figure is not read by the layout. The last
// section speaks of the reset button below, so it has to stay at the end, next to the space kept
// for that button.
const std::vector<HelpBlock> kEnglish = {
    {K::Title, "How to Play"},
    {K::Subtitle, "Klondike Solitaire"},
    {K::Heading, "Goal"},
    {K::Paragraph,
     "Move all 52 cards onto the four foundations at the top: one pile per suit, from the Ace "
     "up to the King."},
    {K::TableFigure, ""},
    {K::Heading, "The columns"},
    {K::Bullet, "Build each column down in alternating colours: a red 6 on a black 7."},
    {K::Bullet, "A face-up card moves together with all the cards lying on it."},
    {K::Bullet, "A face-down card turns over once the cards covering it have moved away."},
    {K::Bullet, "Only a King, or a run starting with a King, can go to an empty column."},
    {K::Heading, "Stock and waste"},
    {K::Bullet,
     "Touch the stock to turn cards onto the waste: three at a time with <b>Draw 3</b>, "
     "otherwise one at a time."},
    {K::Bullet, "The top card of the waste can go to a column or to its foundation."},
    {K::Bullet,
     "When the stock is empty, touch it to turn the waste back over. You may do so as often as "
     "you like."},
    {K::Heading, "Moving cards"},
    {K::Bullet, "Drag a card or a run and drop it where it should go."},
    {K::Bullet, "Or just tap a card: it goes to the best place by itself, its foundation first."},
    {K::Bullet, "A tapped card with nowhere to go shakes; a refused drop slides back."},
    {K::Heading, "Buttons"},
    {K::Bullet, "<b>Help</b> shows this page."},
    {K::Bullet, "<b>Hint</b> lights up the cards that can move."},
    {K::Bullet,
     "<b>Game</b> opens the menu: <b>New Game</b> deals new cards, <b>Retry</b> deals the same "
     "cards again, <b>Cancel</b> goes back to the game."},
    {K::Bullet, "<b>Undo</b> takes back the last move, as many times as you like."},
    {K::Bullet, "<b>Options</b> opens the settings."},
    {K::Bullet,
     "<b>Auto Place</b> appears once every column card is face up and finishes the game for "
     "you."},
    {K::Heading, "Score"},
    {K::Bullet, "+10 for a card put on a foundation."},
    {K::Bullet,
     "+5 for a card moved from the waste or a foundation to a column, and +5 for each card "
     "turned face up."},
    {K::Bullet, "−2 every 10 seconds."},
    {K::Bullet,
     "Turning the waste back costs 20 from the fourth time with <b>Draw 3</b>, and 100 every "
     "time when drawing one card."},
    {K::Bullet, "A win after 30 seconds or more adds a bonus of 700000 ÷ seconds."},
    {K::Heading, "Options"},
    {K::Bullet, "<b>Reverse Mode</b>: the cards at the lower side of the screen."},
    {K::Bullet, "<b>Left Handed</b>: the stock on the left."},
    {K::Bullet, "<b>Draw 3</b>: turn three cards at a time; off, one at a time."},
    {K::Bullet, "<b>Show Time/Score</b>: time, score and moves along the top."},
    {K::Bullet, "<b>Winning Ratio</b>: the ratio shown after a win."},
    {K::Bullet, "<b>BGM</b> and <b>SoundEffect</b>: music and sounds on or off."},
    {K::Bullet, "Switching <b>Draw 3</b> after the first move keeps that game out of the records."},
    {K::Heading, "Records"},
    {K::Paragraph,
     "Best time, best score and the winning ratio are kept separately for draw three and draw "
     "one. <b>Reset Records</b> below starts the games and wins of both over; best time and "
     "best score stay."},
};

// Follows the same sequence of sections as the English list, and a change to a rule or a score has
// to be made in both. The joined pieces need no space at their ends here, since Japanese is
// written without spaces between words. Names in bold are those of the controls, some of them in
// Latin letters with a Japanese reading beside them. The name of the reverse option is also quoted
// in the first-start dialog, in both languages, so a new name has to be entered there as well.
const std::vector<HelpBlock> kJapanese = {
    {K::Title, "遊び方"},
    {K::Subtitle, "クロンダイク ソリティア"},
    {K::Heading, "目的"},
    {K::Paragraph,
     "52枚のカードをすべて、上にある4つの組札に移しましょう。マークごとに A（エース）から "
     "K（キング）まで順に重ねます。"},
    {K::TableFigure, ""},
    {K::Heading, "場札の列"},
    {K::Bullet, "赤と黒を交互に、数字が1つ小さいカードを重ねます（黒の7に赤の6など）。"},
    {K::Bullet, "表向きのカードは、その上に重なっているカードと一緒に動かせます。"},
    {K::Bullet, "裏向きのカードは、上のカードがなくなると表になります。"},
    {K::Bullet, "空いた列に置けるのは K か、K から始まる列だけです。"},
    {K::Heading, "山札と捨て札"},
    {K::Bullet,
     "山札にタッチすると、捨て札にカードをめくります。<b>３枚めくり</b>では3枚ずつ、"
     "それ以外は1枚ずつです。"},
    {K::Bullet, "捨て札のいちばん上のカードは、場札や組札に移せます。"},
    {K::Bullet,
     "山札がなくなったらもう一度タッチすると、捨て札が山札に戻ります。回数の制限はありません。"},
    {K::Heading, "カードの動かし方"},
    {K::Bullet, "カードや列をドラッグして、置きたい場所で離します。"},
    {K::Bullet, "カードをタップすると、いちばん良い場所へ自動で移動します（組札が優先）。"},
    {K::Bullet,
     "行き先のないカードはタップすると揺れます。置けない場所で離したカードは元の場所に戻ります。"},
    {K::Heading, "ボタン"},
    {K::Bullet, "<b>Help</b>（ヘルプ）：このページを表示します。"},
    {K::Bullet, "<b>Hint</b>（ヒント）：動かせるカードを光らせます。"},
    {K::Bullet,
     "<b>Game</b>（ゲーム）：メニューを開きます。<b>新しいゲーム</b>で新しく配り、"
     "<b>リトライ</b>で同じ配りをやり直し、<b>キャンセル</b>でゲームに戻ります。"},
    {K::Bullet, "<b>Undo</b>（元に戻す）：直前の手を取り消します。何回でも戻せます。"},
    {K::Bullet, "<b>Options</b>（オプション）：設定画面を開きます。"},
    {K::Bullet,
     "<b>自動配置</b>：場札がすべて表になると現れ、残りのカードを自動で組札に移します。"},
    {K::Heading, "スコア"},
    {K::Bullet, "組札にカードを置くと +10"},
    {K::Bullet, "捨て札や組札から場札へ移すと +5、裏のカードが表になると +5"},
    {K::Bullet, "10秒ごとに −2"},
    {K::Bullet,
     "捨て札を山札に戻すと、<b>３枚めくり</b>では4回目から −20、１枚めくりでは毎回 −100"},
    {K::Bullet, "30秒以上かけてクリアすると 700000 ÷ 秒数 のボーナス"},
    {K::Heading, "オプション"},
    {K::Bullet, "<b>リバースタイプ</b>：カードを画面下部に配置します。"},
    {K::Bullet, "<b>山札の左配置</b>：山札を左側に配置します。"},
    {K::Bullet, "<b>３枚めくり</b>：3枚ずつめくります。外すと１枚めくりになります。"},
    {K::Bullet, "<b>パラメータ表示</b>：時間・スコア・移動回数を上に表示します。"},
    {K::Bullet, "<b>勝率表示</b>：クリア時に勝率を表示します。"},
    {K::Bullet, "<b>BGM</b>・<b>効果音</b>：音楽と効果音のオン・オフ。"},
    {K::Bullet, "最初の一手の後に<b>３枚めくり</b>を切り替えると、そのゲームは記録に残りません。"},
    {K::Heading, "記録"},
    {K::Paragraph,
     "ベストタイム・ベストスコア・勝率は、３枚めくりと１枚めくりで別々に記録されます。"
     "下の<b>記録リセット</b>で両方のゲーム数と勝利数がリセットされます。"
     "ベストタイムとベストスコアは残ります。"},
};

}  // namespace

// Returns a reference to a list that lives as long as the program, so the caller may keep it and
// nothing is copied. The lists are built during start-up, before main runs, so this must not be
// called while another source file is still setting up its own globals: the list might not be
// filled yet.
const std::vector<HelpBlock>& helpBlocks(bool japanese) {
    return japanese ? kJapanese : kEnglish;
}

}  // namespace assetpack
