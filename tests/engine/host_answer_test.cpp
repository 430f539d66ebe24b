// Host methods that answer their calls: answers go to the oldest waiting
// call of the method, once each; missing and silent methods answer "no
// answer" at once; the recording host answers at once or holds its answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Headless.h"
#include "host/HostBridge.h"

using namespace stage;

namespace {

const char* kHost = "com/x/Host";

// What each call heard, in the order the answers came.
struct Heard {
    std::vector<std::string> log;
    HostAnswer as(const std::string& who) {
        return [this, who](const std::optional<HostArg>& a) {
            std::string v = "none";
            if (a) v = std::holds_alternative<bool>(*a) ? (std::get<bool>(*a) ? "true" : "false") : "other";
            log.push_back(who + "=" + v);
        };
    }
};

TEST(HostAnswerTest, AnswersReachTheOldestWaitingCallOnce) {
    headless::Platform p;
    auto& bridge = HostBridge::get();
    int calls = 0;
    bridge.registerStaticMethod(kHost, "SaveImageAndroidJNI", "(Z)V", [&](const std::vector<HostArg>&) { ++calls; },
                                HostAnswers::Later);
    Heard heard;
    EXPECT_TRUE(bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true}, heard.as("first")));
    EXPECT_TRUE(bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true}, heard.as("second")));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(heard.log.empty()) << "nobody hears before the host answers";
    EXPECT_EQ(bridge.waitingCalls(kHost, "SaveImageAndroidJNI", "(Z)V"), 2u);

    EXPECT_TRUE(bridge.answer(kHost, "SaveImageAndroidJNI", "(Z)V", false));
    EXPECT_TRUE(bridge.answer(kHost, "SaveImageAndroidJNI", "(Z)V", true));
    EXPECT_FALSE(bridge.answer(kHost, "SaveImageAndroidJNI", "(Z)V", true)) << "no call is left waiting";
    EXPECT_FALSE(bridge.answer(kHost, "SaveImageAndroidJNI", "()V", true)) << "the signature counts";
    EXPECT_EQ(heard.log, (std::vector<std::string>{"first=false", "second=true"}));

    // A caller that does not listen still takes its place in the queue.
    bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true});
    bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true}, heard.as("third"));
    bridge.answer(kHost, "SaveImageAndroidJNI", "(Z)V", false);
    bridge.answer(kHost, "SaveImageAndroidJNI", "(Z)V", true);
    EXPECT_EQ(heard.log.back(), "third=true");

    // Forgetting the host forgets the calls that wait on it, silently.
    bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true}, heard.as("dropped"));
    bridge.unregisterAll();
    EXPECT_EQ(bridge.waitingCalls(kHost, "SaveImageAndroidJNI", "(Z)V"), 0u);
    EXPECT_EQ(heard.log.size(), 3u);
}

TEST(HostAnswerTest, MissingAndSilentMethodsSayNoAnswerAtOnce) {
    headless::Platform p;
    auto& bridge = HostBridge::get();
    bridge.registerStaticMethod(kHost, "showMore", "()V", [](const std::vector<HostArg>&) {});
    // A host that answers inside the call is heard before the call returns.
    bridge.registerStaticMethod(
        kHost, "SaveImageAndroidJNI", "(Z)V",
        [](const std::vector<HostArg>&) { HostBridge::get().answer(kHost, "SaveImageAndroidJNI", "(Z)V", true); },
        HostAnswers::Later);
    Heard heard;
    EXPECT_FALSE(bridge.callStaticVoidMethod(kHost, "missing", "()V", {}, heard.as("missing")));
    EXPECT_TRUE(bridge.callStaticVoidMethod(kHost, "showMore", "()V", {}, heard.as("silent")));
    EXPECT_TRUE(bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true}, heard.as("at once")));
    EXPECT_EQ(heard.log, (std::vector<std::string>{"missing=none", "silent=none", "at once=true"}));
}

TEST(HostAnswerTest, TheRecordingHostAnswersAsItIsTold) {
    headless::Platform p;
    p.host().install(kHost, {{"SaveImageAndroidJNI", "(Z)V"}});
    auto& bridge = HostBridge::get();
    Heard heard;
    auto call = [&](const char* who) { bridge.callStaticVoidMethod(kHost, "SaveImageAndroidJNI", "(Z)V", {true}, heard.as(who)); };
    call("default");
    p.host().answerCalls("SaveImageAndroidJNI", true);
    call("told true");
    p.host().answerCalls("SaveImageAndroidJNI", false);
    call("told false");
    p.host().holdAnswers("SaveImageAndroidJNI");
    call("held");
    EXPECT_EQ(heard.log, (std::vector<std::string>{"default=none", "told true=true", "told false=false"}));
    EXPECT_TRUE(p.host().answerHeld("SaveImageAndroidJNI", true));
    EXPECT_FALSE(p.host().answerHeld("SaveImageAndroidJNI", true));
    EXPECT_FALSE(p.host().answerHeld("notInstalled", true));
    EXPECT_EQ(heard.log.back(), "held=true");
    EXPECT_EQ(p.host().count("SaveImageAndroidJNI"), 4u);
}

}  // namespace
