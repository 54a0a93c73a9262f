#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tower/DropPress.h"

namespace skystack {
namespace {

using Sample = DropPress::Sample;

// Frames of input separated by spaces, each a few letters: "." nothing; "k" Space pressed in
// this frame, "K" Space held; "p" the pointer pressed on the world, "u" pressed on the UI, "P"
// the pointer held; a leading "|" has the dropper start listening again before the frame.
struct Frame {
    Sample input;
    bool restart = false;
};

std::vector<Frame> Parse(const std::string& script) {
    std::vector<Frame> frames;
    bool pointerOnUI = false;  // the UI keeps its answer for the press until the next one
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        Frame frame;
        Sample& s = frame.input;
        for (const char c : word) {
            frame.restart |= c == '|';
            s.keyHeld |= c == 'k' || c == 'K';
            s.keyPressed |= c == 'k';
            s.pointerHeld |= c == 'p' || c == 'u' || c == 'P';
            s.pointerPressed |= c == 'p' || c == 'u';
            if (c == 'p' || c == 'u') pointerOnUI = c == 'u';
        }
        s.pointerTakenByUI = pointerOnUI;
        frames.push_back(frame);
    }
    return frames;
}

TEST(DropPressTest, OnlyPressesThatBeganOnTheWorldWhileListeningCount) {
    struct Case {
        const char* name;
        const char* frames;
        const char* held;  // per frame: 1 a counting press is held
    };
    const Case cases[] = {
        {"a tap of Space", "k K K .", "1110"},
        {"a tap on the world", "p P .", "110"},
        {"a press on a button", "u P P .", "0000"},
        {"a button press, then a tap on the world", "u P . p P", "00011"},
        {"Space while the pointer holds a button", "u kP KP P", "0110"},
        {"a press held from before play", "k |K K . k", "10001"},
        {"a pointer held from before play", "p |P P . p", "10001"},
        {"released and pressed again", "k . k", "101"},
    };
    for (const Case& c : cases) {
        DropPress press;
        std::string held;
        for (const Frame& frame : Parse(c.frames)) {
            if (frame.restart) press.Forget();
            held += press.Held(frame.input) ? '1' : '0';
        }
        EXPECT_EQ(held, c.held) << c.name;
    }
}

}  // namespace
}  // namespace skystack
