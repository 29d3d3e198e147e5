/*
 * Checks the JSON writer, the lookup of a text by its key and the timer object by themselves,
 * without a host or a page. The writer is fed call by call and compared as one finished text; the
 * other functions go through tables of input and expected result.
 */
#include "tests/support/printers.h"
#include "web/n_json.h"
#include "web/nvo_timer.h"

#include <QAbstractEventDispatcher>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using namespace testing;

TEST(JsonWriter, PutsCommasBetweenMembersAndElementsOnly) {
    n_json json;
    json.of_key("forgotten", Text("x"));
    // Drops what was written before, so "forgotten" must leave neither its text nor a comma.
    json.of_reset();
    json.of_arr_start("rows");
    // A bracket inside a value must not be taken for the start of an object or array, after which
    // no comma is due.
    for (const char* name : {"{", "["}) {
        json.of_arr_obj_start();
        json.of_key("name", Text(name));
        json.of_key_bool("up", *name == '{');
        json.of_arr_obj_end();
    }
    json.of_arr_end();
    json.of_obj_start("a\"b");
    json.of_arr_start("none");
    json.of_arr_end();
    json.of_arr_start("values");
    // A fraction, a default number written as 0, and a value beyond the range of a signed 32-bit
    // integer.
    for (const Number& number : {Number(Decimal(-3) / 2), Number(), Number(3'000'000'001)}) json.of_arr_val(number);
    json.of_arr_val(Text());
    json.of_arr_end();
    json.of_obj_end();
    json.of_key("sum", Number());

    EXPECT_EQ(json.of_done(), R"({"rows":[{"name":"{","up":true},{"name":"[","up":false}],)"
                              R"("a\"b":{"none":[],"values":[-1.5,0,3000000001,""]},"sum":0})");
}

TEST(JsonWriter, EscapesWhatWouldBreakTheDocument) {
    const std::pair<QString, QString> cases[] = {
        {R"(a\"b)", R"(a\\\"b)"},
        {"a\r\n\r\nb\n\rc\td", "a  b  c d"},
        {QString::fromLatin1("\0\b\x1f", 3), R"(\u0000\u0008\u001F)"},
        {"</甲>'𠮷'", "</甲>'𠮷'"},
    };
    // A CR LF pair becomes one space, while LF CR counts as two breaks and gives two; a tab gives
    // one. The length 3 is passed because the text starts with a null character.
    for (const auto& [text, escaped] : cases) EXPECT_EQ(n_json::of_escape(text), escaped);
}

TEST(JsonWriter, ReplacesFromLeftToRightAndOnce) {
    // The first two letters are replaced and the third is left over: "ba", not "ab". The next case
    // shows that letter case counts and that inserted text is not searched again, which would not
    // end here.
    EXPECT_EQ(n_json::of_replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(n_json::of_replace("aA", "a", "aa"), "aaA");
    EXPECT_EQ(n_json::of_replace("aaa", "", "b"), "aaa");
    EXPECT_EQ(n_json::of_replace({}, "a", "b"), Text());
}

TEST(JsonLookup, AnswersTheFirstTextOfThatKeyAsItStands) {
    const struct {
        Text json, key, value;
    } cases[] = {
        {R"({"a":"1","o":{"b":"两"},"b":"3"})", "b", "两"},
        {R"({"ab":"1"})", "b", ""},
        {R"({"a": "1"})", "a", ""},
        {R"({"a":1,"b":"2"})", "a", ""},
        {R"({"a":"x\"y"})", "a", "x\\"},
        {R"({"a":"open)", "a", ""},
        {{}, "a", {}},
        {"{}", {}, {}},
    };
    // The key must be followed directly by a colon and a quote: a space or a bare number there
    // gives an empty result. The value ends at the next quote, even an escaped one, so x\"y yields
    // x and the backslash.
    for (const auto& c : cases) EXPECT_EQ(f_getjsonstr(c.json, c.key), c.value) << PrintToString(c.json);
}

TEST(TimerObject, KeepsOneTimerAtMost) {
    using TimerInfo = QAbstractEventDispatcher::TimerInfo;
    nvo_timer timer;
    // Asks the event dispatcher rather than the object, so a timer that was left running unnoticed
    // would show.
    const auto running = [&] { return QAbstractEventDispatcher::instance()->registeredTimers(&timer); };

    timer.of_start(5);
    // Starting again replaces the timer of five seconds; a fifth of a second becomes 200 ms.
    const int id = timer.of_start(Decimal(1) / 5);
    EXPECT_THAT(running(), ElementsAre(AllOf(Field(&TimerInfo::timerId, id), Field(&TimerInfo::interval, 200))));

    timer.of_stop();
    EXPECT_EQ(timer.il_timerid(), 0);
    // 3,000,000 seconds are 3,000,000,000 ms, more than an int holds. Like a negative time, they
    // start nothing and return 0.
    for (const int seconds : {-1, 3'000'000}) EXPECT_EQ(timer.of_start(seconds), 0) << seconds;
    EXPECT_THAT(running(), IsEmpty());
}

} // namespace
} // namespace dashboard
