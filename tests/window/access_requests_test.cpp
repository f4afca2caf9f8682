// The frame update and screen readers: each frame publishes the tree it drew, and what a screen
// reader asked for since is done in the next frame, a press as a click and a text as typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "backend/pair_problem.h"
#include "window_rig.h"

namespace zelv {
namespace {

using platform::AccessElement;
using platform::AccessRequest;
using platform::AccessRole;
using testing::WindowRig;

// Finds an element of the last published tree by its whole name; the first of that name wins, and
// nullptr means that none has it. The pointer goes into the rig's own list, so it must be looked
// up again once another frame has published.
const AccessElement* element(const WindowRig& rig, std::string_view name) {
    const auto& elements = rig.host.published.elements;
    const auto it = std::find_if(elements.begin(), elements.end(), [name](const AccessElement& e) { return e.name == name; });
    return it == elements.end() ? nullptr : &*it;
}

// Gives 0 when no element has the name, so a test has to rule out 0 before it sends a request with
// the id.
std::uint32_t id_of(const WindowRig& rig, std::string_view name) {
    const AccessElement* e = element(rig, name);
    return e ? e->id : 0;
}

// The tree must hold as many elements as the Ui recorded in the same frame, and carry the scale
// that ImGui was given, here 1.5. Two frames make two publications, even though nothing changes
// between them.
TEST(AccessFromTheFrame, EachFramePublishesWhatItDrewAtTheWindowsScale) {
    WindowRig rig;
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(1.5f, 1.5f);
    rig.app().server_field = "svc.example";
    rig.app().key_field = "k3y-s3cret";
    rig.frames(2);
    EXPECT_EQ(rig.host.publications, 2);
    EXPECT_EQ(rig.host.published.scale, 1.5f);
    ASSERT_EQ(rig.host.published.elements.size(), rig.window->ui().access().nodes().size()) << "every widget drawn";

    const AccessElement* server = element(rig, "Server");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->role, AccessRole::edit);
    EXPECT_EQ(server->value, "svc.example");
    const AccessElement* terms = element(rig, "Read the terms");
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->role, AccessRole::hyperlink);
    EXPECT_TRUE(terms->invokable);

    // The key field is drawn in key mode, so the form is switched and one more frame published
    // before it is looked up.
    rig.app().key_mode = true;
    rig.frame();
    const AccessElement* key = element(rig, "Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->role, AccessRole::edit);
    EXPECT_TRUE(key->masked);
    // The masked field has no value at all, which differs from an empty one: a screen reader
    // learns that text is hidden here, not what it is.
    EXPECT_FALSE(key->value);
    // All elements are searched, since a key could also leak through the name or value of another
    // one. The needle is the tail of the key typed above, so a name that showed just the end of it
    // would be caught too.
    for (const AccessElement& e : rig.host.published.elements) {
        EXPECT_EQ(e.name.find("s3cret"), std::string::npos) << e.name;
        EXPECT_FALSE(e.value && e.value->find("s3cret") != std::string::npos) << e.name;
    }
}

// Selection follows the polled status, not a press: Mode::speed marks "Downloads only" and leaves
// the other two cards off, and the link's Tier::backup marks "Backup". The selected ones stay
// invokable like the rest.
TEST(AccessFromTheFrame, ModeCardsAndTierSegmentsAreRadioButtonsWithTheCurrentOneSelected) {
    WindowRig rig(ImVec2(480, 1400));
    Status status;
    status.has_key = true;
    status.mode = Mode::speed;
    status.links.push_back(Link{.name = "wlan0", .tier = Tier::backup});
    rig.script.statuses.push_back(status);
    rig.frame();
    for (const auto& [name, selected] : {std::pair{"Stillfold", false}, {"Downloads only", true}, {"Always", false},
                                         {"Backup", true}}) {
        SCOPED_TRACE(name);
        const AccessElement* e = element(rig, name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->role, AccessRole::radio_button);
        EXPECT_EQ(e->selected, selected);
        EXPECT_TRUE(e->invokable);
    }
}

// A request made between two frames, by the name of the element the last frame published.
struct RequestCase {
    const char* what;
    std::function<void(App&)> before;  // the App as the screen reader found it
    AccessRequest::Kind kind;
    // The name is looked up after the first frame, so it must be on the screen that "before" leads
    // to.
    const char* element;
    const char* text;
    std::function<void(const App&)> check;
};

// Each case takes two frames: the first publishes the ids, the second carries out the request made
// with one of them. The outcome is read from the App, so a request has to have the effects that a
// click or typing has, such as the locked server field.
TEST(AccessFromTheFrame, RequestsAreDoneInTheNextFrameAsAClickOrTypingWouldDoThem) {
    // The code case shows the whole reshaping: "ab12 cd34x" loses its space, is put in capitals,
    // gets a hyphen after four characters and drops the ninth, which leaves "AB12-CD34".
    const RequestCase cases[] = {
        {"a press flips the form to the key", [](App&) {}, AccessRequest::Kind::press, "I have a key instead", "",
         [](const App& app) { EXPECT_TRUE(app.key_mode); }},
        {"a text in the server field is typed there", [](App&) {}, AccessRequest::Kind::set_value, "Server",
         "svc.example:7400",
         [](const App& app) {
             EXPECT_EQ(app.server_field, "svc.example:7400");
             EXPECT_TRUE(app.server_locked) << "as after typing";
         }},
        {"a code is shown as typed codes are", [](App&) {}, AccessRequest::Kind::set_value, "Pairing code", "ab12 cd34x",
         [](const App& app) { EXPECT_EQ(app.code_field, "AB12-CD34"); }},
        {"a text clears the problem shown, as typing does",
         [](App& app) { app.problem = problem_new("bad_code", "That code is not right.", ""); },
         AccessRequest::Kind::set_value, "Pairing code", "abcd",
         [](const App& app) { EXPECT_FALSE(app.problem); }},
        {"an invite link set into the server field is applied", [](App&) {}, AccessRequest::Kind::set_value, "Server",
         "zelv://pair/pair.example:7400/ABCD-EFGH",
         [](const App& app) {
             // The link does not stay in the field as text: it is split, its host and port go to
             // the server field and its last part to the code field.
             EXPECT_TRUE(app.invite_loaded);
             EXPECT_EQ(app.server_field, "pair.example:7400");
             EXPECT_EQ(app.code_field, "ABCD-EFGH");
         }},
        {"a busy form takes no text", [](App& app) { app.step = Step::CheckingCode; }, AccessRequest::Kind::set_value,
         "Server", "svc.example:7400", [](const App& app) { EXPECT_EQ(app.server_field, ""); }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so that a locked field or a loaded invitation does not carry
        // over into the next one.
        WindowRig rig;
        // Runs ahead of the first frame, so that the tree the request refers to already shows this
        // state. In the busy case the server field is still published and has an id, yet the text
        // must not reach it.
        c.before(rig.app());
        rig.frame();
        const std::uint32_t id = id_of(rig, c.element);
        ASSERT_NE(id, 0u) << "no element " << c.element;
        rig.host.access_requests.push_back(AccessRequest{c.kind, id, c.text});
        rig.frame();
        c.check(rig.app());
    }
}

// Presses that arrive together are spread over frames, one in each, because the second has to act
// on what the first one changed. Done in one frame, both would see the dark palette.
TEST(AccessFromTheFrame, PressesAskedForTogetherFollowOneAFrameWithoutWaiting) {
    WindowRig rig;
    rig.frame();
    ASSERT_EQ(rig.app().theme_choice, ThemeChoice::System);
    const std::uint32_t switch_id = id_of(rig, "Switch between light and dark");
    ASSERT_NE(switch_id, 0u);
    // Both requests carry the id from the first frame, so the switch has to keep its id while the
    // palette changes.
    rig.host.access_requests = {AccessRequest{AccessRequest::Kind::press, switch_id, ""},
                                AccessRequest{AccessRequest::Kind::press, switch_id, ""}};
    rig.frame();
    EXPECT_EQ(rig.app().theme_choice, ThemeChoice::Light) << "the dark palette was shown";
    // The last entry is the wait asked for by the frame just drawn. Zero stands for a press still
    // queued; with the queue empty, the wait after the next frame is above zero again.
    EXPECT_EQ(rig.host.delays.back(), Millis(0)) << "the second press is due at once";
    rig.frame();
    EXPECT_EQ(rig.app().theme_choice, ThemeChoice::Dark) << "the light palette was shown by then";
    EXPECT_GT(rig.host.delays.back(), Millis(0));
}

}  // namespace
}  // namespace zelv
