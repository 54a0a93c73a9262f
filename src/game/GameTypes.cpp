/*
 * Hands the game's component and data-asset types to sky::RegisterTypes from a single function,
 * and keeps no state of its own. The types are template arguments fixed at build time, so the
 * includes above must declare every one of them, and a name that matches no type stops the build.
 * A type left out of the lists causes no error here. The calls mostly follow the folders the
 * headers come from, with further calls for some of those folders near the end.
 */
#include "game/GameTypes.h"

#include "effects/AnimateToBeat.h"
#include "effects/CameraShader.h"
#include "effects/CameraShaderTransition.h"
#include "effects/CameraShaderTransitonShutter.h"
#include "effects/CameraShaderTransitonShutterWithLogo.h"
#include "effects/CameraShaderTransitonWheel.h"
#include "effects/CameraShaderVignette.h"
#include "effects/DontRotate.h"
#include "effects/LogoPart.h"
#include "effects/RotateEffect.h"
#include "effects/ScaleToBeat.h"
#include "effects/SkyGradient.h"
#include "effects/SkyHaze.h"
#include "effects/SleepWhenFar.h"
#include "effects/SpringToPlace.h"
#include "flow/BackKey.h"
#include "flow/BackgroundCamera.h"
#include "flow/CameraController.h"
#include "flow/Celebrate.h"
#include "flow/Character.h"
#include "flow/Danger.h"
#include "flow/DangerDestroyer.h"
#include "flow/DebugRestart.h"
#include "flow/FinishLine.h"
#include "flow/FollowViewBottom.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "flow/PlayStateScript.h"
#include "flow/RestartController.h"
#include "flow/RestartItem.h"
#include "flow/RestartPosition.h"
#include "flow/RestartRotation.h"
#include "flow/TitleStart.h"
#include "framework/Manager.h"
#include "framework/SceneLoader.h"
#include "game/AutoPlayer.h"
#include "game/HumanPlayer.h"
#include "game/RunDirector.h"
#include "input/MultitouchManager.h"
#include "input/TouchFeedback.h"
#include "levels/Cannon.h"
#include "levels/GeneratedEnvironment.h"
#include "levels/LevelCacher.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "levels/LevelRandomizer.h"
#include "levels/LevelSegment.h"
#include "levels/LevelSegmentData.h"
#include "levels/MoveLeftToRight.h"
#include "levels/Projectile.h"
#include "levels/Rotate.h"
#include "levels/SegmentCollection.h"
#include "levels/Swing.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "pause/GamePause.h"
#include "pause/PauseButton.h"
#include "pause/PauseControls.h"
#include "pause/PauseLayer.h"
#include "pause/PauseManager.h"
#include "pause/Pauseable.h"
#include "pause/ReadyPauseables.h"
#include "platform/core/TypeInfo.h"
#include "sound/AdvancedSound.h"
#include "sound/ArmWhenFalling.h"
#include "sound/CollisionSoundBase.h"
#include "sound/CollisionSoundLoopedVolumeBasedOnAngularVel.h"
#include "sound/CollisionSoundLoopedVolumeBasedVelocity.h"
#include "sound/CollisionSoundWithCooldown.h"
#include "sound/LoopedSoundBasedOnAngularVel.h"
#include "sound/MusicPlayer.h"
#include "sound/RandomIntervalSound.h"
#include "sound/RandomSound.h"
#include "sound/RandomSoundWithVolumeBasedOnAngularVel.h"
#include "sound/RemoveSoundWhenDone.h"
#include "sound/SoundMute.h"
#include "tower/BackgroundTower.h"
#include "tower/DropItem.h"
#include "tower/DropMark.h"
#include "tower/Dropper.h"
#include "tower/MakeCollidable.h"
#include "tower/Tower.h"
#include "ui/BackToTitle.h"
#include "ui/BestLevelTime.h"
#include "ui/HideUnderUI.h"
#include "ui/LevelButton.h"
#include "ui/LevelProgress.h"
#include "ui/LevelSelector.h"
#include "ui/LevelSelectorController.h"
#include "ui/LevelTime.h"
#include "ui/Mark.h"
#include "ui/MenuBackdrop.h"
#include "ui/MenuButton.h"
#include "ui/MenuStateItem.h"
#include "ui/MeterMarks.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayFail.h"
#include "ui/OverlayWin.h"
#include "ui/StartMessage.h"
#include "ui/WorldButton.h"
#include "ui/WorldSelector.h"

namespace skystack {

// Takes nothing and returns nothing: its whole effect is on the registry, so it has to run before
// content that names these types is loaded.
void RegisterGameTypes() {
    using sky::RegisterTypes;
    RegisterTypes<AnimateToBeat, DontRotate, LogoPart, RotateEffect, ScaleToBeat, SkyGradient,
                  SkyHaze, SleepWhenFar, SpringToPlace>();
    // Three of these types are declared with the spelling "Transiton", while
    // CameraShaderTransition is a type of its own. The names must match the declarations, so
    // changing the spelling only here would not build.
    RegisterTypes<CameraShader, CameraShaderTransition, CameraShaderTransitonShutter,
                  CameraShaderTransitonShutterWithLogo, CameraShaderTransitonWheel,
                  CameraShaderVignette>();
    // Danger also matters to SightHazards, which turns the enabled box colliders on Danger objects
    // near the view into hazard sightings.
    RegisterTypes<BackgroundCamera, CameraController, Celebrate, Character, Danger, DangerDestroyer,
                  DebugRestart, FinishLine, GameController, GameState, MenuState, PlayStateScript,
                  RestartController, RestartItem, RestartPosition, RestartRotation, TitleStart>();
    RegisterTypes<Manager, SceneLoader>();
    // These are also attached from code: AddBuiltInPlayer adds a HumanPlayer or an AutoPlayer, and
    // RunGame puts a RunDirector on the object it creates under the name "Run".
    RegisterTypes<AutoPlayer, HumanPlayer, RunDirector>();
    // WorldDataCollection is the type RunDifficultyReport asks DataAssets for under kWorldsAsset;
    // it leads to the worlds, and they lead to their levels.
    RegisterTypes<Cannon, GeneratedEnvironment, LevelCacher, LevelCreator, LevelData,
                  LevelRandomizer, LevelSegment, LevelSegmentData, MoveLeftToRight, Rotate,
                  SegmentCollection, Swing, WorldData, WorldDataCollection>();
    // The four types from PauseableAnimator on have no header of their own name among the
    // includes; their declarations come in through another one.
    RegisterTypes<GamePause, PauseButton, PauseControls, PauseLayer, PauseManager, Pauseable,
                  PauseableAnimator, PauseableParticleSystem, PauseableRigidbody, PauseableSound>();
    // MuteToggle and MuteButton likewise have no include of their own name.
    RegisterTypes<AdvancedSound, MusicPlayer, RandomIntervalSound, RandomSound, RemoveSoundWhenDone,
                  MuteToggle, MuteButton>();
    RegisterTypes<BackgroundTower, DropItem, DropMark, Dropper, MakeCollidable, Tower>();
    // MenuStateItem comes from ui/ and is not the MenuState registered with the flow/ types.
    RegisterTypes<BackToTitle, BestLevelTime, HideUnderUI, LevelButton, LevelProgress,
                  LevelSelector, LevelSelectorController, LevelTime, Mark, MenuBackdrop, MenuButton,
                  MenuStateItem, MeterMarks, OverlayButton, OverlayFail, OverlayWin, StartMessage,
                  WorldButton, WorldSelector>();
    // Two more types from flow/. SightHazards skips a Danger whose object also has
    // FollowViewBottom, so that component decides whether its boxes are reported as hazards.
    RegisterTypes<BackKey, FollowViewBottom>();
    RegisterTypes<Projectile>();
    // More types from sound/. Calls add to the registry, so one folder's types can be spread over
    // several lists.
    RegisterTypes<ArmWhenFalling, CollisionSoundBase, CollisionSoundLoopedVolumeBasedOnAngularVel,
                  CollisionSoundLoopedVolumeBasedVelocity, CollisionSoundWithCooldown,
                  LoopedSoundBasedOnAngularVel, RandomSoundWithVolumeBasedOnAngularVel>();
    RegisterTypes<MultitouchManager, TouchFeedback>();
}

}  // namespace skystack
