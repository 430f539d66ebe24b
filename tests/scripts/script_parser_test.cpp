// The script parser: what a line means, and which lines are refused (with
// the line number) before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ScriptParser.h"

using script::Command;
using script::Op;

namespace {

// The globals list is given out of alphabetical order on purpose for the reader of the
// unknown-global case: its error prints them as HightY, isExitShow, whichLevel, so the message has
// its own sorted order and does not echo this one. A name added here also changes that expected
// text.
script::ParseOptions withGlobals() {
    script::ParseOptions o;
    o.globals = {"whichLevel", "HightY", "isExitShow"};
    return o;
}

// Folds both outcomes of a parse into one string, so a table row can compare it directly. A source
// that parses when it should not gives "(parsed)", which equals none of the expected errors, and
// so its row fails with a readable difference. The "t.script" at the front of each message is the
// name passed here.
std::string errorOf(const std::string& source) {
    auto r = script::parse(source, "t.script", withGlobals());
    if (auto* e = std::get_if<script::ParseError>(&r)) return e->text();
    return "(parsed)";
}

// For sources that ought to parse. ADD_FAILURE marks the test as failed but does not leave it, so
// the caller gets an empty script back and has to check the number of commands with an ASSERT
// before it indexes them.
script::Script parsed(const std::string& source) {
    auto r = script::parse(source, "t.script", withGlobals());
    if (auto* e = std::get_if<script::ParseError>(&r)) {
        ADD_FAILURE() << e->text();
        return {};
    }
    return std::get<script::Script>(r);
}

TEST(ScriptParser, RefusesMalformedLinesNamingThem) {
    struct Case {
        const char* source;
        const char* error;
    };
    // Two kinds of bad number are kept apart. Text that does not read as a finite number gets the
    // usage hint: "one", "2px", "0x10", "nan", "inf", and also 1e400, which is too large for a
    // double. A number that reads well but is out of range gets the rule it breaks: 1e39 fits a
    // double and is then refused as a point. Several rows sit just past a limit, such as 600.5 for
    // 600 seconds, 100001 for a point, 256 for an opacity and 10 for a finger.
    const Case cases[] = {
        {"jump 1 2", "t.script:1: unknown command \"jump\""},
        {"Tap 1 2", "t.script:1: unknown command \"Tap\""},
        {"tap 1", "t.script:1: missing argument: use tap X Y"},
        {"tap 1 2 3", "t.script:1: too many arguments: use tap X Y"},
        {"tap one 2", "t.script:1: bad number \"one\": use tap X Y"},
        {"move 1 2px", "t.script:1: bad number \"2px\": use move X Y [FINGER]"},
        {"down 0x10 2", "t.script:1: bad number \"0x10\": use down X Y [FINGER]"},
        {"up nan 2", "t.script:1: bad number \"nan\": use up X Y [FINGER]"},
        {"down 1 2 10", "t.script:1: bad number \"10\": a finger is a whole number from 0 to 9"},
        {"cancel 1 2 0.5", "t.script:1: bad number \"0.5\": a finger is a whole number from 0 to 9"},
        {"cancel 1 2 3 4", "t.script:1: too many arguments: use cancel X Y [FINGER]"},
        {"background now", "t.script:1: too many arguments: use background"},
        {"relaunch now", "t.script:1: too many arguments: use relaunch"},
        {"store guideVoice", "t.script:1: missing argument: use store KEY VALUE"},
        {"expect-sound a.mp3||b.mp3", "t.script:1: bad sound list \"a.mp3||b.mp3\": use NAME or NAME|NAME|..."},
        {"expect-no-sound a.mp3|", "t.script:1: bad sound list \"a.mp3|\": use NAME or NAME|NAME|..."},
        {"expect-prop price number 9..3", "t.script:1: bad value \"9..3\": number is a whole number N or a range LO..HI"},
        {"expect-prop price number 1.5", "t.script:1: bad value \"1.5\": number is a whole number N or a range LO..HI"},
        {"wait", "t.script:1: missing argument: use wait S"},
        {"wait inf", "t.script:1: bad number \"inf\": use wait S"},
        {"wait -1", "t.script:1: bad number \"-1\": seconds cannot be negative"},
        // Once zero frames and a pass, and hours of frames.
        {"wait 1e300", "t.script:1: bad number \"1e300\": seconds must be at most 600"},
        {"wait 30000000", "t.script:1: bad number \"30000000\": seconds must be at most 600"},
        {"wait 600.5", "t.script:1: bad number \"600.5\": seconds must be at most 600"},
        {"wait -0.0001", "t.script:1: bad number \"-0.0001\": seconds cannot be negative"},
        {"dragnode a b 1e9", "t.script:1: bad number \"1e9\": seconds must be at most 600"},
        {"drag 1 2 3 4 700", "t.script:1: bad number \"700\": seconds must be at most 600"},
        // Finite as a double, infinite as the float the game gets.
        {"tap 1e39 2", "t.script:1: bad number \"1e39\": a point lies within 100000 of the window"},
        {"down 1 -3e38", "t.script:1: bad number \"-3e38\": a point lies within 100000 of the window"},
        {"move 100001 0 1", "t.script:1: bad number \"100001\": a point lies within 100000 of the window"},
        {"drag 1 2 3 1e300", "t.script:1: bad number \"1e300\": a point lies within 100000 of the window"},
        {"tap 1e400 2", "t.script:1: bad number \"1e400\": use tap X Y"},
        {"drag 1 2 3", "t.script:1: missing argument: use drag X1 Y1 X2 Y2 [S]"},
        {"drag 1 2 3 4 -0.5", "t.script:1: bad number \"-0.5\": seconds cannot be negative"},
        {"drag 1 2 3 4 5 6", "t.script:1: too many arguments: use drag X1 Y1 X2 Y2 [S]"},
        {"tapnode", "t.script:1: missing argument: use tapnode NAME"},
        {"tapnode a b", "t.script:1: too many arguments: use tapnode NAME"},
        {"dragnode a", "t.script:1: missing argument: use dragnode NAME1 NAME2 [S]"},
        {"dragnode a b slow", "t.script:1: bad number \"slow\": use dragnode NAME1 NAME2 [S]"},
        {"dragnode a b 1 2", "t.script:1: too many arguments: use dragnode NAME1 NAME2 [S]"},
        {"key", "t.script:1: missing argument: use key back"},
        {"key home", "t.script:1: unknown key \"home\": the only key is back"},
        {"shot", "t.script:1: missing argument: use shot FILE"},
        {"tree a b", "t.script:1: too many arguments: use tree FILE"},
        {"expect-scene", "t.script:1: missing argument: use expect-scene CLASS"},
        {"expect-node", "t.script:1: missing argument: use expect-node NAME"},
        {"expect-global whichLevel", "t.script:1: missing argument: use expect-global NAME VALUE"},
        {"expect-global whichLevel 1 2", "t.script:1: too many arguments: use expect-global NAME VALUE"},
        {"expect-global whichLevel yes", "t.script:1: bad number \"yes\": use expect-global NAME VALUE"},
        {"expect-global whichlevel 1",
         "t.script:1: unknown global \"whichlevel\" (known: HightY, isExitShow, whichLevel)"},
        {"expect-log", "t.script:1: missing argument: use expect-log TEXT"},
        {"expect-log   # only a comment", "t.script:1: missing argument: use expect-log TEXT"},
        {"expect-sound", "t.script:1: missing argument: use expect-sound NAME"},
        {"expect-host a b", "t.script:1: too many arguments: use expect-host METHOD"},
        {"expect-no-sound", "t.script:1: missing argument: use expect-no-sound NAME"},
        {"expect-no-host a b", "t.script:1: too many arguments: use expect-no-host METHOD"},
        {"expect-prop digTool opacity", "t.script:1: missing argument: use expect-prop NAME PROP VALUE"},
        {"expect-prop digTool alpha 255",
         "t.script:1: unknown property \"alpha\" (known: image, opacity, visible, scaleX, scaleY, x, y, rotation, "
         "text, number, actions)"},
        {"expect-prop digTool opacity 256", "t.script:1: bad number \"256\": an opacity is a whole number from 0 to 255"},
        {"expect-prop digTool opacity 254.5",
         "t.script:1: bad number \"254.5\": an opacity is a whole number from 0 to 255"},
        {"expect-prop digTool opacity full", "t.script:1: bad number \"full\": use expect-prop NAME PROP VALUE"},
        {"expect-prop digTool visible yes", "t.script:1: bad value \"yes\": visible is 1, 0, true or false"},
        {"expect-prop digTool actions -1", "t.script:1: bad number \"-1\": a count is a whole number of 0 or more"},
        {"expect-prop digTool x left", "t.script:1: bad number \"left\": use expect-prop NAME PROP VALUE"},
        {"expect-prop digTool image a.png b.png", "t.script:1: too many arguments: use expect-prop NAME PROP VALUE"},
        {"expect-file", "t.script:1: missing argument: use expect-file NAME [MIN_BYTES]"},
        {"expect-file a.png 1 2", "t.script:1: too many arguments: use expect-file NAME [MIN_BYTES]"},
        {"expect-file a.png big", "t.script:1: bad number \"big\": use expect-file NAME [MIN_BYTES]"},
        {"expect-file a.png 10.5", "t.script:1: bad number \"10.5\": a size is a whole number of bytes"},
        {"expect-file /etc/passwd", "t.script:1: bad file name \"/etc/passwd\": use a name inside the data folder"},
        {"expect-file ../x.png", "t.script:1: bad file name \"../x.png\": use a name inside the data folder"},
        {"expect-file a/../../x.png",
         "t.script:1: bad file name \"a/../../x.png\": use a name inside the data folder"},
        {"expect-count exitPopup", "t.script:1: missing argument: use expect-count NAME N"},
        {"expect-count exitPopup -1", "t.script:1: bad number \"-1\": a count is a whole number of 0 or more"},
        {"expect-count exitPopup 1 2", "t.script:1: too many arguments: use expect-count NAME N"},
        {"host-answers SaveImageAndroidJNI", "t.script:1: missing argument: use host-answers METHOD true|false|none"},
        {"host-answers SaveImageAndroidJNI maybe",
         "t.script:1: bad answer \"maybe\": a host answers true, false or none"},
        {"expect-alert", "t.script:1: missing argument: use expect-alert TITLE"},
        {"expect-warning", "t.script:1: missing argument: use expect-warning TEXT"},
    };
    // EXPECT lets the loop go on after a wrong row, and the streamed source tells which row it
    // was. The comparison is by content, not by pointer, because errorOf returns a std::string.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.source), c.error) << c.source;
}

TEST(ScriptParser, CountsEveryLineForTheNumberInAnError) {
    // Comments, blank lines and Windows line ends all count as lines.
    EXPECT_EQ(errorOf("# a play-through\n\nwait 1\r\n   \n  bogus\nwait 2\n"), "t.script:5: unknown command \"bogus\"");
    // The first bad line stops the parse; a later one is not reached.
    EXPECT_EQ(errorOf("wait x\nbogus\n"), "t.script:1: bad number \"x\": use wait S");
    EXPECT_EQ(errorOf("wait 1\nwait 2"), "(parsed)");  // no final newline
}

// One command of most shapes, to show how the arguments are split: names go to words, numbers to
// numbers, each in the order written. The doubles are compared exactly, which works because the
// parsed text and the literal here round to the same value.
TEST(ScriptParser, ReadsEachCommandsArguments) {
    const auto s = parsed(
        "wait 5.1\n"
        "tap 10 20.5\n"
        "drag 1 2 3 4\n"
        "drag 1 2 3 4 2\n"
        "dragnode digTool targetCircle\n"
        "dragnode a b 1.5\n"
        "key back\n"
        "expect-global HightY -600.25\n"
        "expect-node clayBalls[1]\n"
        "down 1 2 1\n"
        "cancel 3 4\n"
        "background\n");
    // An ASSERT, since the lines below index up to 11 and would read past the end of a shorter
    // vector.
    ASSERT_EQ(s.commands.size(), 12u);
    const Command& wait = s.commands[0];
    EXPECT_EQ(wait.op, Op::Wait);
    EXPECT_EQ(wait.numbers, (std::vector<double>{5.1}));
    EXPECT_EQ(s.commands[1].numbers, (std::vector<double>{10, 20.5}));
    // A drag without its time takes half a second.
    EXPECT_EQ(s.commands[2].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    EXPECT_EQ(s.commands[3].numbers, (std::vector<double>{1, 2, 3, 4, 2}));
    EXPECT_EQ(s.commands[4].words, (std::vector<std::string>{"digTool", "targetCircle"}));
    // The half second is filled in by the parser for dragnode as for drag, so whoever reads the
    // command finds a time in numbers whether or not the script gave one.
    EXPECT_EQ(s.commands[4].numbers, (std::vector<double>{0.5}));
    EXPECT_EQ(s.commands[5].numbers, (std::vector<double>{1.5}));
    EXPECT_EQ(s.commands[6].op, Op::KeyBack);
    // The name and the expected value of expect-global are split between the two vectors, so the
    // value is numbers[0] and not numbers[1].
    EXPECT_EQ(s.commands[7].words, (std::vector<std::string>{"HightY"}));
    EXPECT_EQ(s.commands[7].numbers, (std::vector<double>{-600.25}));
    // The brackets are plain characters of the node's name; no index is read out of them.
    EXPECT_EQ(s.commands[8].words, (std::vector<std::string>{"clayBalls[1]"}));
    // A second finger names itself; the first is finger 0 unnamed.
    EXPECT_EQ(s.commands[9].numbers, (std::vector<double>{1, 2, 1}));
    EXPECT_EQ(s.commands[10].op, Op::Cancel);
    // Unlike the time of a drag, a finger left out is not filled in: two numbers stay two, and the
    // reader of the command has to take a missing third one as finger 0.
    EXPECT_EQ(s.commands[10].numbers, (std::vector<double>{3, 4}));
    EXPECT_EQ(s.commands[11].op, Op::Background);
    // Lines count from 1 and commands from 0. They run in step here only because the source has
    // neither comments nor blank lines.
    for (size_t i = 0; i < s.commands.size(); ++i) EXPECT_EQ(s.commands[i].line, int(i + 1));
}

// For expect-prop the property goes to its own field, prop, and the value goes to numbers or words
// depending on that property. The node's name stays the first word.
TEST(ScriptParser, ReadsTheExpectationsOfWhatIsAndWhatIsNot) {
    const auto s = parsed(
        "expect-no-host showInterstitial\n"
        "expect-prop digTool opacity 254\n"
        "expect-prop panelNextButton visible true\n"
        "expect-prop priceLabel text   $12 and more  # a comment\n"
        "expect-prop digTool x -12.5\n"
        "expect-file Morvatti.png 1000\n"
        "expect-file photos/..x.png\n"
        "expect-count exitPopup 0\n");
    ASSERT_EQ(s.commands.size(), 8u);
    EXPECT_EQ(s.commands[0].op, Op::ExpectNoHost);
    EXPECT_EQ(s.commands[0].words, (std::vector<std::string>{"showInterstitial"}));
    EXPECT_EQ(s.commands[1].prop, script::Prop::Opacity);
    EXPECT_EQ(s.commands[1].numbers, (std::vector<double>{254}));
    // "true" has become 1, so the spellings true and 1 are the same to whatever reads the command.
    EXPECT_EQ(s.commands[2].numbers, (std::vector<double>{1}));
    // A text is the rest of the line: inner blanks kept, the comment not.
    EXPECT_EQ(s.commands[3].prop, script::Prop::Text);
    // The three blanks between "text" and "$12" separate the arguments and are dropped, as are the
    // two before the hash. Only the blanks within the value belong to it.
    EXPECT_EQ(s.commands[3].words, (std::vector<std::string>{"priceLabel", "$12 and more"}));
    EXPECT_EQ(s.commands[4].prop, script::Prop::X);
    EXPECT_EQ(s.commands[4].numbers, (std::vector<double>{-12.5}));
    EXPECT_EQ(s.commands[5].words, (std::vector<std::string>{"Morvatti.png"}));
    EXPECT_EQ(s.commands[5].numbers, (std::vector<double>{1000}));
    // Without a size any size will do; ".." inside a name is just a name.
    EXPECT_EQ(s.commands[6].numbers, (std::vector<double>{0}));
    // Zero is a count like any other, and it is the way a script says that no node of a name
    // exists.
    EXPECT_EQ(s.commands[7].op, Op::ExpectCount);
    EXPECT_EQ(s.commands[7].numbers, (std::vector<double>{0}));
}

// A store value is kept as written in the second word, and a number is put in numbers as well.
// Empty numbers therefore mean a boolean or a text, and the word itself tells which: "false" is a
// boolean, "little  potter" a text.
TEST(ScriptParser, ReadsStoreValuesAsBooleansNumbersOrText) {
    const auto s = parsed(
        "store guideVoice false\n"
        "store levelDone3 true\n"
        "store CntAds 12\n"
        "store volume 0.5\n"
        "store name  little  potter  # a comment\n"
        "relaunch\n"
        "expect-sound great.mp3|awesome.mp3\n");
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].op, Op::Store);
    EXPECT_EQ(s.commands[0].words, (std::vector<std::string>{"guideVoice", "false"}));
    EXPECT_TRUE(s.commands[0].numbers.empty());
    EXPECT_TRUE(s.commands[1].numbers.empty());
    EXPECT_EQ(s.commands[2].numbers, (std::vector<double>{12}));
    EXPECT_EQ(s.commands[3].numbers, (std::vector<double>{0.5}));
    // A text is the rest of the line, inner blanks kept.
    EXPECT_EQ(s.commands[4].words, (std::vector<std::string>{"name", "little  potter"}));
    EXPECT_TRUE(s.commands[4].numbers.empty());
    EXPECT_EQ(s.commands[5].op, Op::Relaunch);
    // The list stays one word with its bars. The parser only refuses empty names in it, as in
    // "a.mp3||b.mp3", and leaves the splitting to the reader of the command.
    EXPECT_EQ(s.commands[6].words, (std::vector<std::string>{"great.mp3|awesome.mp3"}));
}

// A hash opens a comment at the start of a line or after a blank, so "a#b" survives as a node
// name. Without the second half of that rule, names and log texts with a hash inside could not be
// written.
TEST(ScriptParser, CommentsStartAtAHashAfterABlank) {
    const auto s = parsed(
        "# heading\n"
        "wait 1 # trailing comment\n"
        "expect-node a#b\n"
        "expect-log Level4 loaded Redirect to level4   # the routing line\n"
        "expect-log  Pos_LevelsNo[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));\n");
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[0].numbers, (std::vector<double>{1}));
    EXPECT_EQ(s.commands[1].words, (std::vector<std::string>{"a#b"}));
    // The text of expect-log is the rest of the line, inner blanks kept.
    EXPECT_EQ(s.commands[2].words, (std::vector<std::string>{"Level4 loaded Redirect to level4"}));
    // Brackets, percent signs and the semicolon come through untouched: the text is data, never a
    // format. Of the blanks, just the two after the command's name are gone.
    EXPECT_EQ(s.commands[3].words, (std::vector<std::string>{"Pos_LevelsNo[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));"}));
}

// Leaving out the options leaves out the list of known globals, and then a misspelt name passes
// the parser. The runner's tests parse this way, so that a name such as CntAds gets as far as the
// runner's own "no such global".
TEST(ScriptParser, AnyGlobalNameWithoutAList) {
    auto r = script::parse("expect-global anything 1\n", "t");
    ASSERT_TRUE(std::holds_alternative<script::Script>(r));
}

// An empty command list is also what parsed() returns after an error, but there it has recorded a
// failure first, so a refused source cannot pass here.
TEST(ScriptParser, EmptyScriptIsFine) {
    EXPECT_TRUE(parsed("").commands.empty());
    EXPECT_TRUE(parsed("\n# nothing\n\n").commands.empty());
}

}  // namespace
