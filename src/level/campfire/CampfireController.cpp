/*
 * Sorts what falls into the campfire by its holder's tag: water hides the fire, burning things
 * show it, and everything else is treated as building material. Material is matched to a row by
 * sprite name, which raises that row's counter and starts a routine that fades its pictures in.
 * The start-up hint and these reveals are routines of the same component, and starting a reveal
 * stops whichever is running.
 */
#include "level/campfire/CampfireController.h"

#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/utilities/Utilities.h"
#include "level/characters/LevelPieces.h"
#include "level/nodes/FxFactory.h"
#include "level/screen/LevelScreen.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(CampfireController) {
    type.Field("showBrick", &CampfireController::showBrick);
    type.Field("showCoal", &CampfireController::showCoal);
    type.Field("showWood", &CampfireController::showWood);
    type.Field("showBrickTutorial", &CampfireController::showBrickTutorial);
    type.Field("listBricks", &CampfireController::listBricks);
    type.Field("listCoals", &CampfireController::listCoals);
    type.Field("listWoods", &CampfireController::listWoods);
    type.Field("nodeBrickName", &CampfireController::nodeBrickName);
    type.Field("nodeCoalName", &CampfireController::nodeCoalName);
    type.Field("nodeWoodName", &CampfireController::nodeWoodName);
    type.Field("goFireFx", &CampfireController::goFireFx);
    type.Field("brick", &CampfireController::brick);
    type.Field("coal", &CampfireController::coal);
    type.Field("wood", &CampfireController::wood);
}

namespace {

constexpr float kRowSetSeconds = 0.02f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kHintStartSeconds = 1.0f;
constexpr int kHintFades = 6;
constexpr float kNextPictureSeconds = 0.1f;

int RowLength(const std::vector<Handle<SpriteRenderer>>& row) {
    return static_cast<int>(row.size());
}

}  // namespace

void CampfireController::OnEnable() {
    // The rows are set up once only; doing it again on a later enable would wipe the pictures
    // already earned.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (LevelScreen* ui = LevelScreen::Current()) ui->targetCameraTransform = object();
    // Pictures below showIndex are shown, so the row length plus one shows them all and 0 hides
    // them all: for three pictures, 4 lights 1 to 3.
    ResetListSprites(listBricks, showBrick ? RowLength(listBricks) + 1 : 0, kRowSetSeconds);
    ResetListSprites(listCoals, showCoal ? RowLength(listCoals) + 1 : 0, kRowSetSeconds);
    ResetListSprites(listWoods, showWood ? RowLength(listWoods) + 1 : 0, kRowSetSeconds);
    if (showBrickTutorial) StartRoutine(ShowBrickTutorial());
}

void CampfireController::ResetListSprites(const std::vector<Handle<SpriteRenderer>>& row,
                                          int showIndex, float duration) {
    for (int i = 1; i <= RowLength(row); ++i) {
        SpriteRenderer* picture = row[static_cast<size_t>(i - 1)].get();
        if (!picture) continue;
        // An earlier fade still running would go on driving the same alpha.
        Tweens::KillTweensOf(picture);
        RenderTweens::Fade(picture, i < showIndex ? 1.0f : 0.0f, duration).WithEase(Ease::Linear);
    }
}

void CampfireController::IncreaseCount(const std::string& spriteName, const std::string& rowName,
                                       int& counter,
                                       const std::vector<Handle<SpriteRenderer>>& row) {
    // An empty text is found in every string, so without the first test a row with no name set
    // would count every piece.
    if (rowName.empty() || spriteName.find(rowName) == std::string::npos) return;
    ++counter;
    UpdateTargetVisual(counter, row);
}

void CampfireController::UpdateTargetVisual(int count,
                                            const std::vector<Handle<SpriteRenderer>>& row) {
    // Pieces beyond the row's length still raise the counter, but there is no further picture to
    // show.
    if (count < 1 || count > RowLength(row)) return;
    // Two routines fading the same row would undo each other's work. The new reveal walks the row
    // from its first picture, so it also picks up what a stopped reveal of that row had not
    // reached.
    StopAllRoutines();
    // The count starts at 1 and the routine's last index at 0. The routine outlives this call and
    // holds the row by address, so the row must be one of the member lists, not a temporary.
    StartRoutine(ShowElements(count - 1, &row));
}

Routine CampfireController::ShowBrickTutorial() {
    co_await WaitSeconds(kHintStartSeconds);
    // Even passes fade the bricks in and odd ones fade them out, so six passes make three blinks
    // over 3 seconds and end with the row hidden.
    for (int i = 0; i < kHintFades; ++i) {
        ResetListSprites(listBricks, i % 2 == 0 ? RowLength(listBricks) + 1 : 0, kFadeSeconds);
        co_await WaitSeconds(kFadeSeconds);
    }
    co_await WaitFrames(1);
}

Routine CampfireController::ShowElements(int last, const std::vector<Handle<SpriteRenderer>>* row) {
    // Only bricks have a hint that can be stopped while they are lit, so only their row is cleared
    // when its first piece arrives.
    if (row == &listBricks && last == 0) ResetListSprites(listBricks, 0, kRowSetSeconds);
    for (int i = 0; i <= last && i < RowLength(*row); ++i) {
        SpriteRenderer* picture = (*row)[static_cast<size_t>(i)].get();
        // Pictures already at full alpha are passed over without the pause: at a count of 3 with
        // two lit, the third starts fading at once.
        if (!picture || picture->color.a == 1.0f) continue;
        Tweens::KillTweensOf(picture);
        RenderTweens::Fade(picture, 1.0f, kFadeSeconds).WithEase(Ease::Linear);
        co_await WaitSeconds(kNextPictureSeconds);
    }
    co_await WaitFrames(1);
}

void CampfireController::OnTriggerEnter(const Contact& contact) {
    Collider* collider = contact.otherCollider;
    if (!collider) return;
    SceneObject* piece = collider->object();
    // A piece taken in by an earlier contact is already inactive and must not be counted twice.
    if (!piece || !piece->activeInHierarchy()) return;
    SceneObject* holder = LevelPieces::HolderOf(collider);
    // The piece is hidden, not destroyed, so its sprite name and position can still be read below.
    piece->SetActive(false);
    // The piece's body goes with its only collider: left behind, it would
    // fall unseen for ever and keep the world from resting.
    if (holder && holder != piece && holder->childCount() == 1 &&
        !LevelPieces::IsLevelFrame(holder))
        holder->SetActive(false);
    // Water returns here, before the cheer, the counting and the item effects.
    if (holder && holder->CompareTag("Water")) {
        if (SceneObject* fire = goFireFx.get()) fire->SetActive(false);
        return;
    }
    if (LevelScreen* ui = LevelScreen::Current()) ui->PlayCharacterAnimationWin();
    if (holder && (holder->CompareTag("Fire") || holder->CompareTag("HotCoal") ||
                   holder->CompareTag("Matches"))) {
        LightFire(piece);
    } else {
        TakeMaterial(piece);
    }
}

void CampfireController::LightFire(SceneObject* piece) {
    Utilities::CheckCoinFx(piece, true);
    if (FxFactory* fx = FxFactory::Instance()) {
        const Vec3 at = piece->position();
        fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
    }
    SceneObject* fire = goFireFx.get();
    // The sound plays only when the fire goes from out to lit; more fuel on a burning fire adds
    // none.
    if (fire && !fire->activeSelf()) {
        if (SoundManager* sound = SoundManager::instance.get())
            sound->PlaySound(SoundEffect::campfire);
    }
    if (fire) fire->SetActive(true);
}

void CampfireController::TakeMaterial(SceneObject* piece) {
    SpriteRenderer* renderer = piece->GetComponent<SpriteRenderer>();
    // Some pieces may draw through a child: when the piece has no enabled renderer of its own, the
    // first child's is used for the name.
    if ((!renderer || !renderer->enabled()) && piece->childCount() > 0) {
        renderer = piece->GetChild(0)->GetComponent<SpriteRenderer>();
    }
    if (renderer && renderer->sprite) {
        const std::string& name = renderer->sprite->name();
        // The rows are tested independently, so a sprite name containing two of the texts counts
        // in both.
        IncreaseCount(name, nodeBrickName, brick, listBricks);
        IncreaseCount(name, nodeCoalName, coal, listCoals);
        IncreaseCount(name, nodeWoodName, wood, listWoods);
    }
    Utilities::CheckCoinFx(piece, false);
    if (FxFactory* fx = FxFactory::Instance()) {
        const Vec3 at = piece->position();
        fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
    }
}

}  // namespace ph
