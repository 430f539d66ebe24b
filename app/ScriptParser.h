// Play-through scripts: one command per line, parsed before anything runs.
//
// "#" at the start of a line or after a space starts a comment. Points are
// window points (origin bottom-left), times are seconds of game time. A line
// that cannot be understood is an error that names the file and the line, so
// a script never half-runs because of a typo near its end.
//
//   wait S                      tap X Y
//   down X Y [FINGER] / move X Y [FINGER] / up X Y [FINGER] / cancel X Y [FINGER]
//   background / foreground     the app leaves the screen, and comes back
//   drag X1 Y1 X2 Y2 [S]        tapnode NAME / dragnode NAME1 NAME2 [S]
//   key back                    shot FILE / tree FILE
//   expect-scene CLASS          expect-node NAME
//   expect-global NAME VALUE    expect-log TEXT (the rest of the line)
//   expect-sound NAME[|NAME..]  expect-host METHOD
//   expect-no-sound NAME        expect-no-host METHOD
//   expect-prop NAME PROP VALUE (PROP: image, opacity, visible, scaleX,
//                               scaleY, x, y, rotation, text, actions;
//                               a text is the rest of the line)
//   expect-file NAME [MIN_BYTES] expect-count NAME N
//   host-answers METHOD true|false|none
//   expect-alert TITLE (the rest of the line; "none": no alert showing)
//   expect-warning TEXT (the rest of the line)
//   host-kind android|desktop  from here on the host is a phone's (showMore:
//                               the catalogue) or a desktop's and browser's
//                               (showMore opens the grown-ups' corner)
//   answer-gate                 types the grown-ups' gate's answer on its keys
//   store KEY VALUE             a store value (true/false, a number, else text:
//                               the rest of the line), flushed
//   relaunch                    quit and start the app again on the same data
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace script {

enum class Op {
    Wait, Tap, Down, Move, Up, Cancel, Drag, TapNode, DragNode, KeyBack, Background, Foreground, Shot, Tree,
    ExpectScene, ExpectNode, ExpectGlobal, ExpectLog, ExpectSound, ExpectHost,
    ExpectNoSound, ExpectNoHost, ExpectProp, ExpectFile, ExpectCount,
HostAnswers, ExpectAlert, ExpectWarning,
    HostKind, AnswerGate, Store, Relaunch,
};

// The properties expect-prop can check.
enum class Prop { Image, Opacity, Visible, ScaleX, ScaleY, X, Y, Rotation, Text, Number, Actions };
// The word of a property ("scaleX").
const char* propName(Prop prop);

// The command word of an op ("expect-scene").
const char* opName(Op op);

struct Command {
    Op op = Op::Wait;
    int line = 0;
    std::vector<double> numbers;     // coordinates, seconds, an expected value
    std::vector<std::string> words;  // node names, a file, a class, a text
    Prop prop = Prop::Image;         // expect-prop: the property; words = {node, expected text}
};

struct Script {
    std::string name;  // used in messages: "name:line: ..."
    std::vector<Command> commands;
};

struct ParseError {
    std::string name;
    int line = 0;
    std::string message;
    std::string text() const { return name + ":" + std::to_string(line) + ": " + message; }
};

struct ParseOptions {
    // The names expect-global accepts; empty accepts any name.
    std::set<std::string> globals;
};

std::variant<Script, ParseError> parse(std::string_view source, const std::string& name,
                                       const ParseOptions& options = {});

// Fingers a script can put down at once (FINGER is 0 to kMaxFinger).
inline constexpr int kMaxFinger = 9;

// The longest wait or drag a script may ask for, in seconds of game time
// (a level takes a minute or two), and how far off the window a point may lie.
inline constexpr double kMaxSeconds = 600;
inline constexpr double kMaxPoint = 100000;

// Drag time when a drag gives none.
inline constexpr double kDefaultDragSeconds = 0.5;

}  // namespace script
