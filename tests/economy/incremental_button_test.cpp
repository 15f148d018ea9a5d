// Tests for IncrementalButton and the visual operations of IncrementalItem: a click hands the
// button's index to its manager (only while the button is enabled and interactable), the item
// dresses its button template, CreateIncrementalButtons builds the row from the templates (at
// start, for a scene that authors none), and
// the authored row (content/prefabs/ui/upgrade_row.json) holds five complete buttons that a
// finger on the screen buys with, under an animator that hides them on "DeactivateButtons".
#include "economy/incremental_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/frame/register_types.h"
#include "platform/ui/canvas.h"
#include "tests/economy/upgrade_row_scene.h"
#include "tests/fixtures/scripted_finger.h"

namespace upgrade_row_test {
namespace {

// The click enters through the button's pointer handler, so it covers the whole way from the
// clickable through the listener to the manager. Buttons 3 and 4 are used because each raises an
// event of its own, and fire range at level 1 shows that no click fell through to index 0.
TEST_F(UpgradeRowTest, AClickBuysTheButtonsOwnUpgrade) {
    Build(2, 1000);
    buttons[3].clickable->OnPointerClick({});
    EXPECT_EQ(Level(IncrementalIndex::Evolve), 2.0f);
    EXPECT_EQ(evolveEvents, 1);
    buttons[4].clickable->OnPointerClick({});
    EXPECT_EQ(Level(IncrementalIndex::Power), 2.0f);
    EXPECT_EQ(powerEvents, 1);
    EXPECT_EQ(Level(IncrementalIndex::FireRange), 1.0f);
}

// The result panel's row follows the pre-run row in the manager's list: its button i buys
// upgrade i, and both rows show every purchase and what can be afforded.
TEST_F(UpgradeRowTest, ASecondRowBuysTheSameUpgradesAndBothRowsShowThem) {
    // Has to be set before Build, which lays out the rows.
    rows = 2;
    Build(2, 125);
    const std::size_t n = items.size();
    // The first row takes places 0 to n - 1 and the second n to 2n - 1. With five items, buttons[n
    // + 1] is place 6, the second row's fire rate, and it must map back to upgrade 1.
    ASSERT_EQ(buttons.size(), 2 * n);
    buttons[n + 1].clickable->OnPointerClick({});  // fire rate, 60 of the 125
    EXPECT_EQ(Level(IncrementalIndex::FireRate), 2.0f);
    EXPECT_EQ(Level(IncrementalIndex::FireRange), 1.0f);
    EXPECT_EQ(buttons[1].level->text, "Level 2");
    EXPECT_EQ(buttons[n + 1].level->text, "Level 2");
    EXPECT_EQ(buttons[1].price->text, buttons[n + 1].price->text);
    // 65 left: fire range (50) still affordable in both rows, fire rate (now 70) in neither.
    for (std::size_t first : {std::size_t{0}, n}) {
        EXPECT_TRUE(buttons[first + 0].clickable->IsInteractable()) << "row at " << first;
        EXPECT_FALSE(buttons[first + 1].clickable->IsInteractable()) << "row at " << first;
    }
}

// Shows that listening follows the active state: switching the object off removes the listener,
// and switching it on adds it back once, since one invoke raises the level by exactly one.
TEST_F(UpgradeRowTest, ADisabledButtonStopsListeningAndListensAgainWhenEnabled) {
    Build(2, 1000);
    GameObject* go = buttons[0].button->gameObject();
    go->SetActive(false);
    // The event is invoked directly, bypassing the pointer handler, so nothing but an absent
    // listener can keep the level at 1.
    buttons[0].clickable->onClick.Invoke();
    EXPECT_EQ(Level(IncrementalIndex::FireRange), 1.0f);
    go->SetActive(true);
    buttons[0].clickable->onClick.Invoke();
    EXPECT_EQ(Level(IncrementalIndex::FireRange), 2.0f);
}

TEST_F(UpgradeRowTest, AButtonWithoutAManagerDoesNothingAndSetIncrementalManagerGivesOne) {
    Build(2, 1000);
    IncrementalButton* b = buttons[2].button;
    b->SetIncrementalManager(nullptr);
    // Calls the handler itself with no manager set: it has to return without buying and without
    // dereferencing null.
    b->OnClick();
    EXPECT_EQ(Level(IncrementalIndex::Income), 1.0f);
    b->SetIncrementalManager(manager);
    EXPECT_EQ(b->_incrementalManager.Get(), manager);
    // The new reference is enough; the button need not be disabled and enabled again before it
    // buys.
    b->OnClick();
    EXPECT_EQ(Level(IncrementalIndex::Income), 2.0f);
}

// A button template in the engine's template store, with the parts upgrade_row.json gives one.
struct Template {
    GameObject* root = nullptr;
    IncrementalButton* button = nullptr;
};

// Builds the root with its card image, clickable and IncrementalButton, then three children whose
// objects are stored in the button's reference fields. The labels start with empty text, which
// lets the tests tell a dressed template from an untouched one.
Template MakeTemplate(platform::Engine& engine, const std::string& name) {
    platform::Scene& store = engine.TemplateScene();
    Template t;
    t.root = store.CreateGameObject(name);
    t.root->AddComponent<platform::RectTransform>();
    t.root->AddComponent<platform::Image>();
    t.root->AddComponent<platform::Button>();
    t.button = t.root->AddComponent<IncrementalButton>();
    const auto part = [&](const char* partName) {
        // Each part is parented to the root, so copying the root carries it along, and the copy's
        // references can point at the copied parts.
        GameObject* child = store.CreateGameObject(partName, t.root->transform());
        child->AddComponent<platform::RectTransform>();
        return child;
    };
    GameObject* icon = part("Icon");
    icon->AddComponent<platform::Image>();
    t.button->FrontImageObj = icon;
    GameObject* title = part("Title");
    title->AddComponent<platform::Text>();
    t.button->TitleText = title;
    GameObject* level = part("Level");
    level->AddComponent<platform::Text>();
    t.button->LevelText = level;
    return t;
}

TEST_F(UpgradeRowTest, AnItemDressesItsTemplateWithItsPicturesNameAndLevelField) {
    Template t = MakeTemplate(*engine, "template");
    IncrementalItem item = Item("Fire Rate", "rate", 0, 0.1f, 60, 10, 20);
    // Set on the item itself and not through a manager: the text operations print this field, so
    // no stored level is involved here.
    item.Level = 7;
    item.BackGroundImage = "textures/ui/upgrade_card.png";
    item.FrontImage = "textures/ui/upgrade_icon_rate.png";
    // The item works on the template behind this prefab. The checks read t.root directly, without
    // making a copy first.
    item.ButtonUI = MakePrefab(t.root);

    item.ChangeButtonUIImage();
    EXPECT_EQ(t.root->GetComponent<platform::Image>()->sprite, "textures/ui/upgrade_card.png");
    EXPECT_EQ(t.button->FrontImageObj->GetComponent<platform::Image>()->sprite,
              "textures/ui/upgrade_icon_rate.png");
    EXPECT_EQ(IncrementalButton::Label(t.button->TitleText)->text, "") << "images only";

    // The label is the given prefix followed by the level, so "Level " and 7 give "Level 7". The
    // prefix brings its own trailing space.
    item.ChangeButtonText("Level ");
    EXPECT_EQ(IncrementalButton::Label(t.button->TitleText)->text, "Fire Rate");
    EXPECT_EQ(IncrementalButton::Label(t.button->LevelText)->text, "Level 7");

    item.Level = 2;
    item.FrontImage = "textures/ui/upgrade_icon_power.png";
    // Does both halves in one call. The level and the front picture were both changed just before,
    // so a version that refreshed only the text or only the pictures would fail one of the two
    // checks.
    item.ChangeButton("Lv. ");
    EXPECT_EQ(IncrementalButton::Label(t.button->LevelText)->text, "Lv. 2") << "the given prefix";
    EXPECT_EQ(t.button->FrontImageObj->GetComponent<platform::Image>()->sprite,
              "textures/ui/upgrade_icon_power.png");
}

TEST_F(UpgradeRowTest, CreateIncrementalButtonsBuildsTheRowUnderUpgradeFromTheTemplates) {
    Build(2, 1000);
    std::vector<Template> templates;
    for (std::size_t i = 0; i < items.size(); ++i) {
        templates.push_back(MakeTemplate(*engine, "template" + std::to_string(i)));
        items[i].ButtonUI = MakePrefab(templates.back().root);
        // Each item gets its own level and icon, so dressing a button from the wrong item shows up
        // at once: item 2 must read "Level 3" and carry "icon2".
        items[i].Level = static_cast<int>(i) + 1;
        items[i].FrontImage = "icon" + std::to_string(i);
    }
    // The copies are parented to the object of this name; the test further down shows where they
    // go when there is none.
    GameObject* upgrade = engine->ActiveScene().CreateGameObject("Upgrade", row->transform());
    upgrade->AddComponent<platform::RectTransform>();
    // Drops the buttons Build registered, so the size check below counts only what
    // CreateIncrementalButtons adds.
    manager->incrementalButtons.clear();

    manager->CreateIncrementalButtons();

    ASSERT_EQ(manager->incrementalButtons.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        IncrementalButton* b = manager->incrementalButtons[i].Get();
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->gameObject(), templates[i].root) << "a copy, not the template";
        EXPECT_EQ(b->transform()->parent(), upgrade->transform());
        EXPECT_EQ(b->gameObject()->name(), items[i]._name);
        // Every copy gets the same anchored position, whatever its index; the row's spacing does
        // not come from this value.
        EXPECT_EQ(b->GetComponent<platform::RectTransform>()->anchoredPosition,
                  platform::Vec2(-120, -110));
        EXPECT_EQ(b->index, static_cast<int>(i));
        EXPECT_EQ(b->_incrementalManager.Get(), manager);
        EXPECT_EQ(IncrementalButton::Label(b->TitleText)->text, items[i]._name);
        EXPECT_EQ(IncrementalButton::Label(b->LevelText)->text, "Level " + std::to_string(i + 1));
        EXPECT_EQ(b->FrontImageObj->GetComponent<platform::Image>()->sprite,
                  "icon" + std::to_string(i));
        // If the references still pointed at the template's parts, dressing the copy would paint
        // the template and leave the copy blank.
        EXPECT_NE(b->FrontImageObj.Get(), templates[i].button->FrontImageObj.Get())
            << "the copy's references point inside the copy";
    }
    // The built buttons work like authored ones.
    manager->incrementalButtons[1]->button()->onClick.Invoke();
    EXPECT_EQ(Level(IncrementalIndex::FireRate), 2.0f);
}

// A scene that authors no row but gives every item a template gets its row built at start.
TEST_F(UpgradeRowTest, WithoutAnAuthoredRowTheManagerBuildsItFromTheTemplatesAtStart) {
    // Zero rows makes Build leave the manager without authored buttons, the condition for building
    // from templates. Like the templates below, it must be in place before Build, because the row
    // is made at start.
    rows = 0;
    std::vector<Template> templates;
    for (std::size_t i = 0; i < items.size(); ++i) {
        templates.push_back(MakeTemplate(*engine, "template" + std::to_string(i)));
        items[i].ButtonUI = MakePrefab(templates.back().root);
    }
    Build(2, 1000);
    ASSERT_EQ(manager->incrementalButtons.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        IncrementalButton* b = manager->incrementalButtons[i].Get();
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->index, static_cast<int>(i));
        EXPECT_EQ(IncrementalButton::Label(b->LevelText)->text, "Level 1") << i;
    }
    manager->incrementalButtons[IncrementalIndex::FireRate]->button()->onClick.Invoke();
    EXPECT_EQ(Level(IncrementalIndex::FireRate), 2.0f);
}

TEST_F(UpgradeRowTest, WithoutAnUpgradeObjectTheCopiesStandAtTheSceneRootUndressed) {
    Build(2, 1000);
    Template t = MakeTemplate(*engine, "template");
    items.resize(1);
    items[0].ButtonUI = MakePrefab(t.root);
    // The list is cut to the one remaining item, matching the resize above, so exactly one copy is
    // expected.
    manager->incrementalList = {AssetOf(items[0])};
    manager->incrementalButtons.clear();
    manager->CreateIncrementalButtons();
    ASSERT_EQ(manager->incrementalButtons.size(), 1u);
    IncrementalButton* b = manager->incrementalButtons[0].Get();
    // A null parent means the copy sits at the scene root. It is still created and registered;
    // only the dressing is skipped, so its title stays as empty as the template's.
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(IncrementalButton::Label(b->TitleText)->text, "") << "visuals only under Upgrade";
}

// --- the authored row

class AuthoredRowTest : public UpgradeRowTest {
protected:
    // Loads the shipped row into rowTemplate before any test calls Build. The registry is filled
    // first, because the library builds the prefab's components from the types it knows.
    void SetUp() override {
        platform::RegisterPlatformTypes(registry);
        RegisterEconomyTypes(registry);
        library =
            std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT, &*engine);
        rowTemplate = library->LoadPrefab("prefabs/ui/upgrade_row.json");
        // Each loader error becomes a failure of its own, so a broken file lists all its problems
        // before the assertion below ends the test.
        for (const std::string& e : library->Errors()) ADD_FAILURE() << e;
        ASSERT_TRUE(rowTemplate);
    }

    // The screen point at the middle of button `i`, after a layout pass.
    platform::Vec2 Centre(int i) {
        // The layout is forced first because the button's rectangle may not be up to date yet.
        // Taking the centre from that rectangle keeps the taps on the cards when the authored
        // layout moves.
        platform::Canvas::ForceUpdateCanvases();
        return buttons[static_cast<std::size_t>(i)]
            .button->GetComponent<platform::RectTransform>()
            ->screenCenter();
    }
    // A click needs a press and a release, and each is handled in the frame that follows it, so
    // one tap takes two frames.
    void Tap(platform::Vec2 at) {
        testing_run::PointerDown(*engine, at);
        engine->RunFrame();
        testing_run::PointerUp(*engine);
        engine->RunFrame();
    }

    // Declared before the library that uses it: members are destroyed in reverse order, so the
    // library goes first.
    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> library;
};

TEST_F(AuthoredRowTest, TheRowHoldsFiveCompleteButtonsInTheIndexOrder) {
    Build(2, 0);
    // Fatal, because the loop indexes the five titles by button.
    ASSERT_EQ(buttons.size(), 5u);
    const char* titles[] = {"Fire Range", "Fire Rate", "Income", "Evolve", "Power"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        const ButtonParts& p = buttons[i];
        const platform::Transform* self = p.button->transform();
        // True for strict descendants only; the last comparison rules out the button's own object,
        // so a part that was wired to the card itself fails.
        const auto inside = [self](const GameObject* o) {
            return o != nullptr && o->transform()->IsChildOf(self) && o->transform() != self;
        };
        ASSERT_NE(p.clickable, nullptr);
        ASSERT_NE(p.background, nullptr);
        EXPECT_TRUE(p.background->raycastTarget) << "the card takes the press";
        EXPECT_FALSE(p.background->sprite.empty());
        ASSERT_NE(p.title, nullptr);
        EXPECT_EQ(p.title->text, titles[i]);
        ASSERT_NE(p.level, nullptr);
        ASSERT_NE(p.price, nullptr);
        ASSERT_NE(p.icon, nullptr);
        EXPECT_FALSE(p.icon->sprite.empty());
        EXPECT_TRUE(inside(p.title->gameObject()));
        EXPECT_TRUE(inside(p.level->gameObject()));
        EXPECT_TRUE(inside(p.price->gameObject()));
        EXPECT_TRUE(inside(p.money));
        EXPECT_TRUE(inside(p.max));
        EXPECT_TRUE(inside(p.icon->gameObject()));
        EXPECT_FALSE(p.max->activeSelf()) << "the max label waits for the highest level";
        EXPECT_TRUE(p.price->gameObject()->activeSelf());
        EXPECT_TRUE(p.money->activeSelf());
        // Labels let the press through to the card.
        EXPECT_FALSE(p.title->raycastTarget);
        EXPECT_FALSE(p.price->raycastTarget);
        // Start relabelled it from the model.
        EXPECT_EQ(p.level->text, "Level 1");
        // At level 1 no price step has been added yet, so the label shows the initial price in the
        // money format.
        EXPECT_EQ(p.price->text, MoneyManager::MoneyConverter(items[i].InitialPrice()));
    }
    ASSERT_NE(rowAnimator, nullptr);
    EXPECT_TRUE(rowAnimator->HasParameter(IncrementalManager::DeactivateButtons));
}

TEST_F(AuthoredRowTest, AFingerOnEachAffordableCardBuysThatUpgrade) {
    Build(2, 1000);
    engine->RunFrame();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Tap(Centre(i));
        EXPECT_EQ(Level(i), 2.0f);
        // Cards before i were bought in earlier passes and stand at level 2, so only the later
        // ones can be checked for a stray purchase.
        for (int other = i + 1; other < 5; ++other) EXPECT_EQ(Level(other), 1.0f) << other;
    }
    EXPECT_EQ(powerEvents, 1);
    EXPECT_EQ(evolveEvents, 1);
    // One level of each: 50 + 60 + 70 + 80 + 90 = 350.
    EXPECT_EQ(money->GetCurrentMoney(), 1000.0f - 350.0f);
}

TEST_F(AuthoredRowTest, AFingerOnAnUnaffordableCardBuysNothing) {
    // 60 is short of power's 90 and exactly fire rate's price. The second tap therefore buys and
    // leaves 0, which also proves that taps reach the row, so the first one was refused and not
    // lost.
    Build(2, 60);
    engine->RunFrame();
    Tap(Centre(IncrementalIndex::Power));
    EXPECT_EQ(Level(IncrementalIndex::Power), 1.0f);
    EXPECT_EQ(money->GetCurrentMoney(), 60.0f);
    Tap(Centre(IncrementalIndex::FireRate));
    EXPECT_EQ(Level(IncrementalIndex::FireRate), 2.0f);
    EXPECT_EQ(money->GetCurrentMoney(), 0.0f);
}

TEST_F(AuthoredRowTest, TheRunStartHidesTheAuthoredRowAndItsButtonsGoInactive) {
    Build(2, 1000);
    engine->RunFrame();
    // Confirms the starting state, otherwise a row that was hidden all along would pass the check
    // after the run starts.
    ASSERT_TRUE(rowAnimator->IsInState("Shown"));
    GameManager::OnGameStart.Invoke(true);
    // Half a second gives the animator time to take the trigger and finish its move to the hidden
    // state.
    engine->RunSeconds(0.5);
    EXPECT_TRUE(rowAnimator->IsInState("Hidden"));
    for (const ButtonParts& p : buttons) {
        // Checked through the hierarchy, because a button also counts as hidden when a parent is
        // switched off. The level-one test below looks at the button's own flag instead.
        EXPECT_FALSE(p.button->gameObject()->activeInHierarchy());
    }
    // Nothing left to press.
    const int before = static_cast<int>(bought.size());
    // Purchases are compared by count before and after, so the check does not depend on what was
    // bought earlier.
    Tap({270, 480});
    EXPECT_EQ(static_cast<int>(bought.size()), before);
}

TEST_F(AuthoredRowTest, OnLevelOneTheAuthoredRowIsHiddenAtOnce) {
    Build(1, 1000);
    engine->RunSeconds(0.5);
    EXPECT_TRUE(rowAnimator->IsInState("Hidden"));
    // Here each button object is itself switched off, on top of the row's animator reaching its
    // hidden state.
    for (const ButtonParts& p : buttons) EXPECT_FALSE(p.button->gameObject()->activeSelf());
}

}  // namespace
}  // namespace upgrade_row_test
