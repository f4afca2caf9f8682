/*
 * Feeds reply texts to decode_response and checks either the decoded Response or a fragment of the
 * failure message. Each test builds a table of rows with decodes() or fails() and passes it to
 * run(), which decodes the text and then calls the row's check or searches the error. Most texts
 * start from status_fields(), which status_object() and status_array() turn into the two JSON
 * forms of a status. full_status() holds the same data as a C++ value, so a change to one of the
 * two must be made in the other, or the rows that use FULL_STATUS fail.
 */
#include "backend/decode_response.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace zelv {
namespace {

// A full Status as raw JSON values, in field order.
const std::vector<std::pair<std::string, std::string>>& status_fields() {
    // The order matters: status_array() sends these values without names, so entry i must be the
    // value the decoder expects at place i. As a function-local static the list is built once, on
    // the first call, and the returned reference stays valid for later callers.
    static const std::vector<std::pair<std::string, std::string>> fields = {
        {"version", R"("0.2.13")"},
        {"state", R"("connected")"},
        {"server", R"("vpn.example.net:7400")"},
        {"has_key", "true"},
        {"mode", R"("redundant")"},
        {"latency_ms", "42"},
        {"tunnel_addr", R"("10.7.0.2")"},
        {"tun", R"("zelv0")"},
        {"error", "null"},
        {"problem", R"({"slug":"slow","what":"It is slow.","next":"Wait.","detail":"d"})"},
        {"site", R"("desk")"},
        {"waiting", "true"},
        {"uptime_s", "3600"},
        {"retry_in_s", "null"},
        {"vpns", R"(["NordVPN","Mullvad"])"},
        {"down_bps", "1500000.5"},
        {"up_bps", "250000"},
        {"links", R"([{"name":"eth0","label":"Cable","kind":"ethernet","tier":"primary","has_route":true,)"
                  R"("up":true,"rtt_ms":12.5,"loss":0,"down_bps":1000000,"up_bps":200000}])"},
    };
    return fields;
}

// What the texts of status_fields() must decode to. The two null entries there, error and
// retry_in_s, are not assigned here, so a fresh Status must already equal what null decodes to.
Status full_status() {
    Status s;
    s.version = "0.2.13";
    s.state = ConnState::connected;
    s.server = "vpn.example.net:7400";
    s.has_key = true;
    s.mode = Mode::redundant;
    s.latency_ms = 42;
    s.tunnel_addr = "10.7.0.2";
    s.tun = "zelv0";
    s.problem = Problem{"slow", "It is slow.", "Wait.", "d"};
    s.site = "desk";
    s.waiting = true;
    s.uptime_s = 3600;
    s.vpns = {"NordVPN", "Mullvad"};
    // 1500000.5 and the 12.5 in the link have exact binary forms, so comparing a whole Status with
    // == does not depend on rounding.
    s.down_bps = 1500000.5;
    s.up_bps = 250000;
    s.links = {Link{"eth0", "Cable", LinkKind::ethernet, Tier::primary, true, true, 12.5, 0, 1000000, 200000}};
    return s;
}

// The full Status object with some values replaced and some keys left out.
std::string status_object(const std::map<std::string, std::string>& replace = {},
                          const std::set<std::string>& drop = {}) {
    // Walks the list in field order and copies each key with its own or its replaced value. A key
    // in `replace` or `drop` that status_fields() does not have is ignored without notice, so a
    // misspelt key leaves the full status unchanged.
    std::string out = "{";
    for (const auto& [key, value] : status_fields()) {
        // Tested before the replacement is looked up, so a key named in both arguments is left
        // out.
        if (drop.count(key)) continue;
        // Asks whether anything follows the brace rather than whether this is the first field.
        // With version dropped, the text must start {"state": and not {,"state":.
        if (out.size() > 1) out += ",";
        const auto it = replace.find(key);
        // The replacement is pasted in as raw JSON, so a string needs its own quotes. It may also
        // carry more than one value: replacing server with "a","server":"a" gives an object with
        // the key twice, which the DuplicateKeys test relies on.
        out += "\"" + key + "\":" + (it != replace.end() ? it->second : value);
    }
    return out + "}";
}

// The first `count` values of the full Status as an array.
std::string status_array(std::size_t count) {
    // The array form has no keys, so a value's place alone says which field it belongs to.
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ",";
        // Past the end of the list the array is padded with null: a count of 19 gives the 18 real
        // values and one null, a status that is one too long.
        out += i < status_fields().size() ? status_fields()[i].second : "null";
    }
    return out + "]";
}

// Takes raw JSON for the status, so callers can also pass an array, a string or a broken value.
std::string ok(const std::string& status) { return R"({"result":"ok","status":)" + status + "}"; }
// The link becomes the sole element of links, which is why the expected error paths read
// status.links[0].
std::string with_link(const std::string& link) { return ok(status_object({{"links", "[" + link + "]"}})); }
// The depth is the number of arrays inside one another: nested(3) is [[[]]].
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The same link as in status_fields(), written by place instead of by key, so a reply holding it
// must still decode to the full status.
const std::string LINK_ARRAY = R"(["eth0","Cable","ethernet","primary",true,true,12.5,0,1000000,200000])";

using Check = std::function<void(const Response&)>;

// Wraps a check on a Status so that it can run on a Response. A failed ASSERT leaves just the
// inner lambda: the row is reported as failed, and run() goes on with the next one.
Check status_is(std::function<void(const Status&)> check) {
    return [check](const Response& r) {
        // get_if gives null when the variant holds another kind of reply, so the pointer has to be
        // tested before it is used.
        const auto* reply = std::get_if<response::Ok>(&r);
        ASSERT_TRUE(reply) << "not an ok reply";
        // An ok reply may hold no status object, so this is tested before the dereference below.
        ASSERT_TRUE(reply->status);
        check(*reply->status);
    };
}
// full_status() is called when the check runs, not while this constant is initialised.
const Check FULL_STATUS = status_is([](const Status& s) { EXPECT_EQ(s, full_status()); });

// Captures by copy because the returned check outlives the parameters. The problem is compared as
// an optional: nullopt matches only a reply without a problem, not one whose texts are empty.
Check error_is(std::string message, std::optional<Problem> problem) {
    return [=](const Response& r) {
        const auto* reply = std::get_if<response::Error>(&r);
        ASSERT_TRUE(reply) << "not an error reply";
        EXPECT_EQ(reply->message, message);
        EXPECT_EQ(reply->problem, problem);
    };
}

// Compares the whole report at once, so a row must also spell out the parts it expects to be
// absent.
Check report_is(Report expected) {
    return [=](const Response& r) {
        const auto* reply = std::get_if<response::Update>(&r);
        ASSERT_TRUE(reply) << "not an update reply";
        ASSERT_TRUE(reply->update);
        EXPECT_EQ(*reply->update, expected);
    };
}

// One case of a table. decodes() fills check and fails() fills failure; run() tells the two kinds
// apart by whether check is empty.
struct Row {
    std::string why;
    std::string text;
    Check check;          // the reply decodes and passes this check
    std::string failure;  // or, without a check, it fails with a message holding this
};

Row decodes(std::string why, std::string text, Check check) { return {std::move(why), std::move(text), check, {}}; }
// nullptr makes an empty std::function, which run() takes to mean that decoding must fail. The
// failure text should be specific, as an empty one would be found in any message.
Row fails(std::string why, std::string text, std::string failure) {
    return {std::move(why), std::move(text), nullptr, std::move(failure)};
}

// Decodes each row's text once. A wrong outcome, such as success where failure is due, ends the
// table at that row, because ASSERT returns from this function; a wrong error message is reported
// and the rows after it still run.
void run(const std::vector<Row>& rows) {
    for (const auto& row : rows) {
        // Names the row in any failure below. Just the first 200 characters are shown, since a
        // full status is long; substr also accepts shorter texts, the empty one included.
        SCOPED_TRACE(row.why + ": " + row.text.substr(0, 200));
        const auto decoded = decode_response(row.text);
        if (row.check) {
            // Must come before value(), which has nothing to give when decoding failed.
            ASSERT_TRUE(decoded.ok()) << decoded.error().to_string();
            row.check(decoded.value());
        } else {
            ASSERT_FALSE(decoded.ok());
            // Looks for the expected text anywhere in the message, so a row may name just the
            // reason or the reason together with its path.
            EXPECT_NE(decoded.error().to_string().find(row.failure), std::string::npos) << decoded.error().to_string();
        }
    }
}

// The result word may stand before or after the other keys, so the decoder cannot rely on having
// seen it when it meets the status.
TEST(DecodeResponse, ResultWordAndReplyForms) {
    // The lengths in the messages leave out the result word when there is one: ["ok",status,1] is
    // reported as length 2. In the row that ends early, 40 characters reach as far as
    // {"result":"ok","status":{"version":"0.2. and so stop inside a string.
    run({
        decodes("result first", ok(status_object()), FULL_STATUS),
        decodes("result last", R"({"status":)" + status_object() + R"(,"result":"ok"})", FULL_STATUS),
        decodes("undeclared keys of any value, deeply nested",
                R"({"x":{"a":[1,{"b":null}],"c":"d"},"status":)" + status_object() +
                    R"(,"y":[[[]]],"result":"ok","z":-1.5e3})",
                FULL_STATUS),
        decodes("array form", R"(["ok",)" + status_object() + "]", FULL_STATUS),
        decodes("white space around the value", " \t\r\n" + ok(status_object()) + " \t\r\n", FULL_STATUS),
        fails("word in the wrong case", R"({"result":"OK","status":)" + status_object() + "}",
              "unknown variant `OK`, expected one of `ok`, `update`, `error`"),
        fails("word not a string", R"({"result":1,"status":)" + status_object() + "}", "invalid type: integer `1`"),
        fails("word in the one-key object form", R"({"result":{"ok":null},"status":)" + status_object() + "}",
              "invalid type: map"),
        fails("result twice with the same word", R"({"result":"ok","result":"ok","status":)" + status_object() + "}",
              "duplicate field `result`"),
        fails("no result", R"({"status":)" + status_object() + "}", "missing field `result`"),
        fails("empty array", "[]", "invalid length 0"),
        fails("array that starts with a number", "[1]", "invalid type: integer `1`"),
        fails("array form too long", R"(["ok",)" + status_object() + ",1]", "invalid length 2"),
        fails("ok without a status", R"({"result":"ok"})", "missing field `status`"),
        fails("a string is no reply", R"("ok")", "expected a reply object or sequence"),
        fails("a number is no reply", "5", "expected a reply object or sequence"),
        fails("letters after the value", ok(status_object()) + " x", "syntax error"),
        fails("two values", ok(status_object()) + ok(status_object()), "syntax error"),
        fails("text ends early", ok(status_object()).substr(0, 40), "syntax error"),
        fails("empty text", "", "syntax error"),
    });
}

// Error and update replies come as objects or as arrays. In the arrays, only values at the end may
// be left off; one in the middle, such as latest, is written as null to keep the later values in
// place.
TEST(DecodeResponse, ErrorAndUpdateReplies) {
    const Problem full{"bad_code", "What.", "Next.", "Detail."};
    // What a problem without a detail decodes to: the missing text becomes an empty string, not an
    // error.
    const Problem no_detail{"bad_code", "What.", "Next.", ""};
    // The array rows bracket the accepted lengths. A problem takes three or four texts, so two and
    // five fail; an attempt of four values passes and one of three fails; a report passes with
    // three values and fails with one. ["error","m",null,1] counts as length 3, again without the
    // word.
    run({
        decodes("message only", R"({"result":"error","message":"bad request: x"})",
                error_is("bad request: x", std::nullopt)),
        decodes("problem null", R"({"result":"error","message":"m","problem":null})", error_is("m", std::nullopt)),
        decodes("problem with detail",
                R"({"result":"error","message":"m","problem":{"slug":"bad_code","what":"What.","next":"Next.",)"
                R"("detail":"Detail."}})",
                error_is("m", full)),
        decodes("problem without detail",
                R"({"result":"error","message":"m","problem":{"next":"Next.","what":"What.","slug":"bad_code"}})",
                error_is("m", no_detail)),
        decodes("array form, problem left off", R"(["error","m"])", error_is("m", std::nullopt)),
        decodes("array form with a problem of three texts", R"(["error","m",["bad_code","What.","Next."]])",
                error_is("m", no_detail)),
        fails("no message", R"({"result":"error","problem":null})", "missing field `message`"),
        fails("array form without a message", R"(["error"])", "invalid length 0"),
        fails("array form too long", R"(["error","m",null,1])", "invalid length 3"),
        fails("message twice", R"({"result":"error","message":"a","message":"a"})", "duplicate field `message`"),
        fails("problem without next", R"({"result":"error","message":"m","problem":{"slug":"s","what":"w"}})",
              "missing field `next` at problem"),
        fails("problem array of two texts", R"(["error","m",["s","w"]])", "invalid length 2"),
        fails("problem array of five texts", R"(["error","m",["s","w","n","d","e"]])", "invalid length 5"),
        fails("a status problem without slug", ok(status_object({{"problem", R"({"what":"w","next":"n"})"}})),
              "missing field `slug` at status.problem"),

        decodes("update with only the required fields",
                R"({"result":"update","update":{"running":"0.2.13","outcome":"available"}})",
                report_is(Report{"0.2.13", std::nullopt, UpdateOutcome::available, std::nullopt})),
        decodes("update with a last attempt",
                R"({"result":"update","update":{"running":"0.2.12","latest":"0.2.13","outcome":"installing",)"
                R"("last":{"version":"0.2.13","from":"0.2.12","started":1700000000,"result":"restart_needed",)"
                R"("detail":"reboot","log":"ok"}}})",
                report_is(Report{"0.2.12", "0.2.13", UpdateOutcome::installing,
                                 Attempt{"0.2.13", "0.2.12", 1700000000, InstallResult::restart_needed, "reboot",
                                         "ok"}})),
        decodes("update in array form, attempt of four values",
                R"(["update",["0.2.12",null,"up_to_date",["0.2.12","",5,"failed"]]])",
                report_is(Report{"0.2.12", std::nullopt, UpdateOutcome::up_to_date,
                                 Attempt{"0.2.12", "", 5, InstallResult::failed, "", ""}})),
        decodes("update report of three values", R"(["update",["0.2.12",null,"available"]])",
                report_is(Report{"0.2.12", std::nullopt, UpdateOutcome::available, std::nullopt})),
        fails("report without outcome", R"(["update",["0.2.12"]])", "invalid length 1"),
        fails("attempt of three values", R"(["update",["0.2.12",null,"available",["0.2.12","",5]]])",
              "invalid length 3"),
        fails("attempt started as a fraction",
              R"(["update",["0.2.12",null,"available",["0.2.12","",5.5,"failed"]]])", "expected u64"),
        fails("unknown install result", R"(["update",["0.2.12",null,"available",["0.2.12","",5,"done"]]])",
              "unknown variant `done`"),
        fails("update without its report", R"({"result":"update"})", "missing field `update`"),
    });
}

TEST(DecodeResponse, StatusDefaultsAndRequiredFields) {
    std::vector<Row> rows = {
        decodes("every defaulted and optional field left out",
                ok(status_object({}, {"version", "tun", "error", "problem", "site", "waiting", "uptime_s",
                                      "retry_in_s", "vpns"})),
                status_is([](const Status& s) {
                    // Starts from the full value and resets what was left out, so the comparison
                    // also shows that the fields still present were not disturbed. error and
                    // retry_in_s need no reset, as they were null in the full text already.
                    Status expected = full_status();
                    expected.version = "";
                    expected.tun.reset();
                    expected.problem.reset();
                    expected.site = "";
                    expected.waiting = false;
                    expected.uptime_s.reset();
                    expected.vpns.clear();
                    EXPECT_EQ(s, expected);
                })),
        decodes("optional fields null", ok(status_object({{"tun", "null"}, {"uptime_s", "null"}, {"problem", "null"}})),
                status_is([](const Status& s) {
                    // For these fields null and a missing key mean the same. That does not hold
                    // for lists: the rows below expect a null links or vpns to fail, although vpns
                    // may be left out.
                    EXPECT_FALSE(s.tun);
                    EXPECT_FALSE(s.uptime_s);
                    EXPECT_FALSE(s.problem);
                })),
        decodes("empty lists", ok(status_object({{"links", "[]"}, {"vpns", "[]"}})), status_is([](const Status& s) {
                    // An empty list is valid for both fields, even for links, whose key is
                    // required.
                    EXPECT_TRUE(s.links.empty());
                    EXPECT_TRUE(s.vpns.empty());
                })),
        decodes("escapes decoded, \\u0000 too", ok(status_object({{"server", R"("a\"\\\t\u00fc\u0000b")"}})),
                status_is([](const Status& s) { EXPECT_EQ(s.server, std::string("a\"\\\t\xC3\xBC\0b", 8)); })),
        fails("links null", ok(status_object({{"links", "null"}})), "invalid type: null, expected a sequence"),
        fails("vpns null", ok(status_object({{"vpns", "null"}})), "invalid type: null, expected a sequence"),
        fails("a text null", ok(status_object({{"server", "null"}})), "expected a string"),
        fails("a bool as a number", ok(status_object({{"has_key", "1"}})), "expected a boolean"),
        fails("a bad list element", ok(status_object({{"vpns", R"(["a",2])"}})), "at status.vpns[1]"),
        fails("a status that is a string", ok(R"("connected")"), "expected a Status"),
    };
    // These nine keys and the nine left out in the first row make up the 18 of a status. A new
    // field belongs in one of the two lists.
    for (const char* key : {"state", "server", "has_key", "mode", "latency_ms", "tunnel_addr", "down_bps", "up_bps",
                            "links"}) {
        // Drops one key at a time, so the key named in the message can only be the one left out.
        rows.push_back(fails(std::string("required ") + key + " left out", ok(status_object({}, {key})),
                             std::string("missing field `") + key + "`"));
    }
    run(rows);
}

// Whether a number fits depends on how it is written as well as on its value: 3.0 and 3e0 are
// refused for an integer field, while an integer is accepted for a floating-point one.
TEST(DecodeResponse, NumbersKeepTheirKind) {
    // The argument is raw JSON text, so the spelling under test, such as 3.0 or -0, reaches the
    // decoder unchanged.
    const auto latency = [](const char* v) { return ok(status_object({{"latency_ms", v}})); };
    const auto uptime = [](const char* v) { return ok(status_object({{"uptime_s", v}})); };
    const auto down = [](const char* v) { return ok(status_object({{"down_bps", v}})); };
    const auto latency_is = [](std::uint16_t v) {
        return status_is([v](const Status& s) { EXPECT_EQ(s.latency_ms, v); });
    };
    // Exact comparison works here because the decoder and the C++ literal must round alike.
    // 18446744073709551615 has no double of its own and becomes 18446744073709551616, so the two
    // rows around the u64 top expect the same value.
    const auto down_is = [](double v) { return status_is([v](const Status& s) { EXPECT_EQ(s.down_bps, v); }); };
    // The integer limits are tested in pairs, the last value that fits and the first that does
    // not: 65535 and 65536, then the same for u64. 1e400 lies beyond the largest double, about
    // 1.8e308, and must fail instead of becoming infinity.
    run({
        decodes("u16 at its top", latency("65535"), latency_is(65535)),
        decodes("u16 zero", latency("0"), latency_is(0)),
        decodes("minus zero is zero", latency("-0"), latency_is(0)),
        fails("u16 past its top", latency("65536"), "invalid value: integer `65536`, expected u16"),
        fails("u16 negative", latency("-1"), "invalid value: integer `-1`, expected u16"),
        fails("u16 with a fraction", latency("12.5"), "invalid type: floating point `12.5`, expected u16"),
        fails("u16 written 3.0", latency("3.0"), "expected u16"),
        fails("u16 written 3e0", latency("3e0"), "expected u16"),
        fails("u16 as a string", latency(R"("3")"), "expected u16"),
        decodes("u64 at its top", uptime("18446744073709551615"),
                status_is([](const Status& s) { EXPECT_EQ(s.uptime_s, 18446744073709551615u); })),
        fails("u64 past its top", uptime("18446744073709551616"), "expected u64"),
        fails("u64 negative", uptime("-5"), "expected u64"),
        decodes("integer into f64", down("5"), down_is(5.0)),
        decodes("negative integer into f64", down("-3"), down_is(-3.0)),
        decodes("u64 top into f64", down("18446744073709551615"), down_is(18446744073709551615.0)),
        decodes("past u64 into f64", down("18446744073709551616"), down_is(18446744073709551616.0)),
        decodes("exponent into f64", down("2.5e3"), down_is(2500.0)),
        fails("beyond f64", down("1e400"), "number overflow"),
        fails("f64 as a string", down(R"("5")"), "expected f64"),
        fails("f64 null", down("null"), "expected f64"),
    });
}

// An enumeration value is either a word or an object with one key, the word, whose value is null
// or {}.
TEST(DecodeResponse, EnumerationForms) {
    // Takes raw JSON, so a plain word has to bring its own quotes.
    const auto state = [](const std::string& v) { return ok(status_object({{"state", v}})); };
    const Check connected = status_is([](const Status& s) { EXPECT_EQ(s.state, ConnState::connected); });
    // The one-key form is strict: {} is reported as length 0, two keys as length 2, and 1, [] or
    // {"a":1} as the key's value is refused. The last row gives the link as an array, yet the
    // error path still names the field, kind, and not its place.
    run({
        decodes("word", state(R"("connected")"), connected),
        decodes("one-key object with null", state(R"({"connected":null})"), connected),
        decodes("one-key object with an empty object", state(R"({"connected":{}})"), connected),
        decodes("last word of the list", state(R"("paused")"),
                status_is([](const Status& s) { EXPECT_EQ(s.state, ConnState::paused); })),
        fails("word in the wrong case", state(R"("Connected")"), "unknown variant `Connected`"),
        fails("unknown word", state(R"("online")"), "unknown variant `online`"),
        fails("unknown key", state(R"({"online":null})"), "unknown variant `online`"),
        fails("key with a value", state(R"({"connected":1})"), "expected null or an empty map"),
        fails("key with an empty array", state(R"({"connected":[]})"), "expected null or an empty map"),
        fails("key with a full object", state(R"({"connected":{"a":1}})"), "expected null or an empty map"),
        fails("two keys", state(R"({"connected":null,"paused":null})"), "invalid length 2"),
        fails("no key", state("{}"), "invalid length 0"),
        fails("null", state("null"), "invalid type: null"),
        fails("number", state("2"), "invalid type: integer `2`"),
        fails("link kind word", with_link(R"(["eth0",null,"modem","primary",true,true,1,0,1,1])"),
              "unknown variant `modem`, expected one of `ethernet`, `wifi`, `cellular`, `unknown` at "
              "status.links[0].kind"),
    });
}

// Records in array form have fixed places. A link needs exactly 10 values and a status exactly 18,
// even where a field is optional by key; a problem may leave off its last text.
TEST(DecodeResponse, ArrayLengthsPerRecord) {
    // The eleven-value link is made by cutting the closing bracket off LINK_ARRAY and adding ,1].
    // In the last row the seven values stop just before tun, which is optional as a key but cannot
    // be left off here.
    run({
        decodes("link of ten values", with_link(LINK_ARRAY), FULL_STATUS),
        decodes("link label null", with_link(R"(["eth0",null,"wifi","off",false,false,1,0.5,2,3])"),
                status_is([](const Status& s) {
                    // An ASSERT, since indexing an empty list on the next line would be undefined
                    // behaviour.
                    ASSERT_EQ(s.links.size(), 1u);
                    // The parentheses around Link{...} are needed: without them the preprocessor
                    // would split the braces at their commas into extra macro arguments.
                    EXPECT_EQ(s.links[0], (Link{"eth0", std::nullopt, LinkKind::wifi, Tier::off, false, false, 1,
                                                0.5, 2, 3}));
                })),
        fails("link of nine values", with_link(R"(["eth0","Cable","ethernet","primary",true,true,12.5,0,1])"),
              "invalid length 9, expected a Link with 10 elements"),
        fails("link of eleven values", with_link(LINK_ARRAY.substr(0, LINK_ARRAY.size() - 1) + ",1]"),
              "invalid length 11"),
        decodes("problem of three texts", ok(status_object({{"problem", R"(["s","w","n"])"}})),
                status_is([](const Status& s) { EXPECT_EQ(s.problem, (Problem{"s", "w", "n", ""})); })),
        decodes("status of eighteen values", ok(status_array(18)), FULL_STATUS),
        fails("status of seventeen values", ok(status_array(17)), "invalid length 17, expected a Status with 18"),
        fails("status of fourteen values", ok(status_array(14)), "invalid length 14"),
        fails("status of nineteen values", ok(status_array(19)), "invalid length 19"),
        fails("optional field still needs its place",
              ok(R"(["0.2.13","connected","s",true,"speed",1,"a"])"), "invalid length 7"),
    });
}

// A repeated key fails if the object it stands in declares it, even when both values are equal or
// null. Keys the object does not declare are skipped and may repeat.
TEST(DecodeResponse, DuplicateKeys) {
    // The rows for server and tun paste a second key in through the replaced value. In the last
    // row server is repeated in the reply object, where it is not a declared key, so it counts as
    // unknown there.
    run({
        fails("declared key twice in a status", ok(status_object({{"server", R"("a","server":"a")"}})),
              "duplicate field `server` at status"),
        fails("declared key twice in a link",
              with_link(R"({"name":"a","name":"b","kind":"wifi","tier":"off","has_route":true,"up":true,)"
                        R"("rtt_ms":1,"loss":0,"down_bps":1,"up_bps":1})"),
              "duplicate field `name` at status.links[0]"),
        fails("declared optional key twice, both null", ok(status_object({{"tun", R"(null,"tun":null)"}})),
              "duplicate field `tun`"),
        decodes("undeclared key twice", R"({"x":1,"result":"ok","x":2,"status":)" + status_object() + "}",
                FULL_STATUS),
        decodes("a key of the reply declared inside a status is undeclared at the top",
                R"({"result":"ok","server":1,"server":2,"status":)" + status_object() + "}", FULL_STATUS),
    });
}

// The limit of 127 levels counts from the outermost value and covers skipped values as well as
// decoded ones.
TEST(DecodeResponse, DepthNulAndByteOrderMark) {
    // The reply object is level 1, so a skipped value of 126 nested arrays reaches 127.
    const auto skipped = [](std::size_t levels) {
        return R"({"result":"ok","x":)" + nested(levels) + R"(,"status":)" + status_object() + "}";
    };
    // Reply, status, links and link are four levels; the skipped value sits inside the link.
    const auto in_link = [](std::size_t levels) {
        // With the four levels around it, a skipped value of 123 arrays reaches 127 and passes,
        // and one of 124 reaches 128 and fails.
        return with_link(R"({"x":)" + nested(levels) + R"(,"name":"eth0","label":"Cable","kind":"ethernet",)"
                         R"("tier":"primary","has_route":true,"up":true,"rtt_ms":12.5,"loss":0,"down_bps":1000000,)"
                         R"("up_bps":200000})");
    };
    const std::string text = ok(status_object());
    // Two more sums end at 128: reply and status are two levels, plus 126 arrays in place of
    // links; the array form is one level, plus 127. The NUL texts are built with explicit lengths,
    // because a std::string made from a plain literal would stop at the NUL and the byte would not
    // get into the text.
    run({
        decodes("127 levels in a skipped value", skipped(126), FULL_STATUS),
        fails("128 levels in a skipped value", skipped(127), "nested more than 127 levels deep"),
        decodes("127 levels in a value skipped inside a link", in_link(123), FULL_STATUS),
        fails("128 levels in a value skipped inside a link", in_link(124), "nested more than 127 levels deep"),
        fails("128 levels where the links are", ok(status_object({{"links", nested(126)}})),
              "nested more than 127 levels deep"),
        fails("128 levels in array form", R"(["ok",)" + nested(127) + "]", "nested more than 127 levels deep"),
        fails("NUL after the value", text + std::string(1, '\0'), "NUL"),
        fails("NUL inside a string", ok(status_object({{"server", std::string("\"a\0b\"", 5)}})), "NUL"),
        fails("NUL before the value", std::string(1, '\0') + text, "NUL"),
        fails("byte-order mark", "\xEF\xBB\xBF" + text, "byte-order mark"),
        fails("byte-order mark after leading white space", " \r\n\t\xEF\xBB\xBF" + text, "byte-order mark"),
        fails("lone surrogate escape", ok(status_object({{"server", R"("\ud800")"}})), "surrogate"),
        fails("invalid UTF-8 in a string", ok(status_object({{"server", "\"\xC3\x28\""}})), "UTF-8"),
    });
}

}  // namespace
}  // namespace zelv
