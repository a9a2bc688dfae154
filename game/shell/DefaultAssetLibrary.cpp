/*
 * Finds the game's pictures, sounds, raw bytes and font by asset id, either in data built into the
 * program or in files named by a manifest. The constructor fills the id tables from the built-in
 * list and then from the manifest, whose records for built-in ids are skipped. The getters look
 * for a built-in entry first and use the manifest's path only when there is none. Both sources
 * share one type table, from which exists and list answer. With the -livereload argument a timer
 * rereads the manifest when it changes and then tells the event callback.
 */
#include "DefaultAssetLibrary.h"

#include "game/core/MedievalSharpBold.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/media/Sound.h"
#include "framework/net/URLRequest.h"
#include "framework/serialization/Unserializer.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"

namespace game {

using framework::AssetType;
using framework::BitmapData;
using framework::ByteArray;
using framework::Sound;
using runtime::Ref;
using runtime::String;
using runtime::Value;

namespace {

// A relative name, so both the read in loadManifest and the time check resolve it against the
// current working folder. Changing that folder after the library is made changes which manifest a
// later check or reload sees.
const char* const MANIFEST = "manifest";

// Wraps the text in the Value that the trace macro is given here, so the warnings below can be put
// together as plain std::string.
void trace(const std::string& text) { RUNTIME_TRACE(Value(text)); }

// The resource's bytes; a resource missing from the program is traced and gives null.
Ref<runtime::Bytes> resourceBytes(const std::string& resource, const std::string& id) {
    // The lookup goes by resource, while id serves only for the warning. className maps one to the
    // other, and the constructor makes them equal for the built-in entries.
    Ref<runtime::Bytes> bytes = runtime::Resources::get(resource);
    if (!bytes) trace("Warning: No embedded data for asset \"" + id + "\"");
    return bytes;
}

// A sound over compressed bytes; null (traced) when they cannot be decoded.
Ref<Sound> soundOf(const Ref<runtime::Bytes>& bytes, bool music, const std::string& id) {
    // Missing bytes have already been traced by resourceBytes, so the null is passed on without a
    // second warning.
    if (!bytes) return nullptr;
    Ref<ByteArray> data = ByteArray::fromBytes(bytes);
    auto sound = runtime::make<Sound>();
    // Only a runtime::Thrown is turned into a null sound here. An exception of another type passes
    // through to the caller of getSound or getMusic.
    try {
        // The count is the length of the whole array, so the full resource goes to the decoder.
        // The music flag is handed through unchanged; the callers derive it from the asset's
        // declared type.
        sound->loadCompressedDataFromByteArray(data, data->length(), music);
    } catch (const runtime::Thrown& e) {
        trace("Warning: Could not decode sound asset \"" + id + "\" (" + e.value().toText() + ")");
        return nullptr;
    }
    return sound;
}

// Modification time in milliseconds; false when the file cannot be examined.
bool modificationTime(const std::string& file, double& ms) {
    struct stat st {};
    // On failure ms keeps the value the caller gave it, so the result must be tested before ms is
    // used. A missing manifest ends here.
    if (stat(file.c_str(), &st) != 0) return false;
    // Seconds and nanoseconds are joined in one double: 12 s and 500000000 ns give 12000.0 + 500.0
    // = 12500.0 ms. Keeping the fraction lets two writes within one second compare as different
    // where the file system records them that finely.
    ms = st.st_mtim.tv_sec * 1000.0 + st.st_mtim.tv_nsec / 1.0e6;
    return true;
}

// Works the path out anew on each call, so it follows the working folder as it is at that moment
// and not as it was when the library was made.
std::string manifestPath() {
    std::error_code ec;
    // The error_code form reports a failure in ec where the plain form would throw. The bare
    // relative name is then returned, which stat resolves against the working folder by itself.
    auto p = std::filesystem::absolute(MANIFEST, ec);
    return ec ? std::string(MANIFEST) : p.string();
}

}  // namespace

// Lists the assets built into the program with their types. The constructor uses an id as the name
// of its resource too, so an entry must be spelt as the resource is named; the font is the
// exception, as getFont goes by MedievalSharpBold's own resource name. The type does more than
// filter: the eight Loop tracks are MUSIC while their Intro tracks and rain.ogg are SOUND, and
// that difference becomes the music flag when a built-in sound is decoded.
const std::vector<DefaultAssetLibrary::Embedded>& DefaultAssetLibrary::embedded() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the callers share one copy. The order of the rows is carried into typeOrder and so
    // becomes the order in which list gives the ids.
    static const std::vector<Embedded> table = {
    {"assets/audio/oggs/axe.ogg", AssetType::SOUND},
    {"assets/audio/oggs/basicStrike.ogg", AssetType::SOUND},
    {"assets/audio/oggs/beatTheGame.ogg", AssetType::SOUND},
    {"assets/audio/oggs/buy.ogg", AssetType::SOUND},
    {"assets/audio/oggs/chestArtifactOpen.ogg", AssetType::SOUND},
    {"assets/audio/oggs/chestCraftOpen.ogg", AssetType::SOUND},
    {"assets/audio/oggs/chestNormalOpen.ogg", AssetType::SOUND},
    {"assets/audio/oggs/chomp.ogg", AssetType::SOUND},
    {"assets/audio/oggs/club.ogg", AssetType::SOUND},
    {"assets/audio/oggs/craftPotion.ogg", AssetType::SOUND},
    {"assets/audio/oggs/daggerDraw.ogg", AssetType::SOUND},
    {"assets/audio/oggs/darkBurst.ogg", AssetType::SOUND},
    {"assets/audio/oggs/deleteSlot.ogg", AssetType::SOUND},
    {"assets/audio/oggs/demonDie.ogg", AssetType::SOUND},
    {"assets/audio/oggs/demonSummon.ogg", AssetType::SOUND},
    {"assets/audio/oggs/demonYell.ogg", AssetType::SOUND},
    {"assets/audio/oggs/door.ogg", AssetType::SOUND},
    {"assets/audio/oggs/earthSpike.ogg", AssetType::SOUND},
    {"assets/audio/oggs/enchant.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipBody.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipBoots.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipHands.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipHead.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipLegs.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipRing.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipShield.ogg", AssetType::SOUND},
    {"assets/audio/oggs/equipWeapon.ogg", AssetType::SOUND},
    {"assets/audio/oggs/escapeSuccess.ogg", AssetType::SOUND},
    {"assets/audio/oggs/findArtifact.ogg", AssetType::SOUND},
    {"assets/audio/oggs/flowerAttack.ogg", AssetType::SOUND},
    {"assets/audio/oggs/forge.ogg", AssetType::SOUND},
    {"assets/audio/oggs/gainGold.ogg", AssetType::SOUND},
    {"assets/audio/oggs/gameOver.ogg", AssetType::SOUND},
    {"assets/audio/oggs/gem.ogg", AssetType::SOUND},
    {"assets/audio/oggs/goldBag.ogg", AssetType::SOUND},
    {"assets/audio/oggs/golemPunch.ogg", AssetType::SOUND},
    {"assets/audio/oggs/heal.ogg", AssetType::SOUND},
    {"assets/audio/oggs/heavyStab.ogg", AssetType::SOUND},
    {"assets/audio/oggs/iceSlash.ogg", AssetType::SOUND},
    {"assets/audio/oggs/lightBeam.ogg", AssetType::SOUND},
    {"assets/audio/oggs/magicFire.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicBasicCaveIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicBasicCaveLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicEnchantedForestIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicEnchantedForestLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicFinalBossIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicFinalBossLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicIceIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicIceLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicJungleIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicJungleLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicMainThemeIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicMainThemeLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicShopIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicShopLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/musicUndeadIntro.ogg", AssetType::SOUND},
    {"assets/audio/oggs/musicLong/musicUndeadLoop.ogg", AssetType::MUSIC},
    {"assets/audio/oggs/musicLong/rain.ogg", AssetType::SOUND},
    {"assets/audio/oggs/pickaxe.ogg", AssetType::SOUND},
    {"assets/audio/oggs/plasmaBlast.ogg", AssetType::SOUND},
    {"assets/audio/oggs/potionEffect.ogg", AssetType::SOUND},
    {"assets/audio/oggs/quickStrike.ogg", AssetType::SOUND},
    {"assets/audio/oggs/secret.ogg", AssetType::SOUND},
    {"assets/audio/oggs/shroomAttack.ogg", AssetType::SOUND},
    {"assets/audio/oggs/simpleClick.ogg", AssetType::SOUND},
    {"assets/audio/oggs/simpleClickHighPitch.ogg", AssetType::SOUND},
    {"assets/audio/oggs/skillnode.ogg", AssetType::SOUND},
    {"assets/audio/oggs/smallBite.ogg", AssetType::SOUND},
    {"assets/audio/oggs/soulCrystalFall.ogg", AssetType::SOUND},
    {"assets/audio/oggs/spiritSword.ogg", AssetType::SOUND},
    {"assets/audio/oggs/splat.ogg", AssetType::SOUND},
    {"assets/audio/oggs/stab.ogg", AssetType::SOUND},
    {"assets/audio/oggs/thunder1.ogg", AssetType::SOUND},
    {"assets/audio/oggs/thunder2.ogg", AssetType::SOUND},
    {"assets/audio/oggs/tinyFire.ogg", AssetType::SOUND},
    {"assets/audio/oggs/transmute.ogg", AssetType::SOUND},
    {"assets/audio/oggs/unequipBoots.ogg", AssetType::SOUND},
    {"assets/audio/oggs/unequipHeadBodyHands.ogg", AssetType::SOUND},
    {"assets/audio/oggs/unequipLegs.ogg", AssetType::SOUND},
    {"assets/audio/oggs/unequipRing.ogg", AssetType::SOUND},
    {"assets/audio/oggs/unequipShield.ogg", AssetType::SOUND},
    {"assets/audio/oggs/unequipWeapon.ogg", AssetType::SOUND},
    {"assets/audio/oggs/windBlast.ogg", AssetType::SOUND},
    {"assets/audio/oggs/wings.ogg", AssetType::SOUND},
    {"assets/fonts/medi14.png", AssetType::IMAGE},
    {"assets/fonts/MedievalSharp-Bold.ttf", AssetType::FONT},
    {"assets/fonts/mediSans14.png", AssetType::IMAGE},
    {"assets/fonts/mediSans20.png", AssetType::IMAGE},
    {"assets/fonts/mediSansOutline14.png", AssetType::IMAGE},
    {"assets/fonts/mediSansOutline20.png", AssetType::IMAGE},
    {"assets/help/escapeWingsItemIcon.png", AssetType::IMAGE},
    {"assets/help/keptItems.png", AssetType::IMAGE},
    {"assets/help/normalItems.png", AssetType::IMAGE},
    {"assets/items/accessories.png", AssetType::IMAGE},
    {"assets/items/bodies.png", AssetType::IMAGE},
    {"assets/items/boots.png", AssetType::IMAGE},
    {"assets/items/consumables.png", AssetType::IMAGE},
    {"assets/items/craftings.png", AssetType::IMAGE},
    {"assets/items/enchantmentBorder.png", AssetType::IMAGE},
    {"assets/items/enchantmentBorderArtifact.png", AssetType::IMAGE},
    {"assets/items/hands.png", AssetType::IMAGE},
    {"assets/items/helmets.png", AssetType::IMAGE},
    {"assets/items/itemBlankIcons.png", AssetType::IMAGE},
    {"assets/items/itemBorder.png", AssetType::IMAGE},
    {"assets/items/itemBorderArtifact.png", AssetType::IMAGE},
    {"assets/items/itemBorderArtifactSelected.png", AssetType::IMAGE},
    {"assets/items/itemBorderSelected.png", AssetType::IMAGE},
    {"assets/items/itemBorderValueSelected.png", AssetType::IMAGE},
    {"assets/items/itemValueBG.png", AssetType::IMAGE},
    {"assets/items/itemValueBGArtifact.png", AssetType::IMAGE},
    {"assets/items/legs.png", AssetType::IMAGE},
    {"assets/items/magicBorder.png", AssetType::IMAGE},
    {"assets/items/magicBorderBackSelected.png", AssetType::IMAGE},
    {"assets/items/magicBorderBackUnselected.png", AssetType::IMAGE},
    {"assets/items/magicBorderSelected.png", AssetType::IMAGE},
    {"assets/items/magicQueued.png", AssetType::IMAGE},
    {"assets/items/magics.png", AssetType::IMAGE},
    {"assets/items/shields.png", AssetType::IMAGE},
    {"assets/items/weapons.png", AssetType::IMAGE},
    {"assets/misc/demonExplodeBright.png", AssetType::IMAGE},
    {"assets/misc/demonExplodeDark.png", AssetType::IMAGE},
    {"assets/misc/fogTemplate.png", AssetType::IMAGE},
    {"assets/misc/missingAsset.png", AssetType::IMAGE},
    {"assets/misc/particles.png", AssetType::IMAGE},
    {"assets/misc/slotFlash.png", AssetType::IMAGE},
    {"assets/quests/dragonScaleMail.png", AssetType::IMAGE},
    {"assets/quests/eaglesTalon.png", AssetType::IMAGE},
    {"assets/quests/emeraldBoots.png", AssetType::IMAGE},
    {"assets/quests/fireDagger.png", AssetType::IMAGE},
    {"assets/quests/jungleBerries.png", AssetType::IMAGE},
    {"assets/quests/obsidianShield.png", AssetType::IMAGE},
    {"assets/quests/pearlRing.png", AssetType::IMAGE},
    {"assets/quests/pixiePants.png", AssetType::IMAGE},
    {"assets/quests/regenerationRing.png", AssetType::IMAGE},
    {"assets/quests/wolfGloves.png", AssetType::IMAGE},
    {"assets/tiled/bar.png", AssetType::IMAGE},
    {"assets/tiled/bar.tmx", AssetType::TEXT},
    {"assets/tiled/barHit.tmx", AssetType::TEXT},
    {"assets/tiled/hitTiles.png", AssetType::IMAGE},
    {"assets/tiled/objectsTset.png", AssetType::IMAGE},
    {"assets/tiled/town.png", AssetType::IMAGE},
    {"assets/tiled/town.tmx", AssetType::TEXT},
    {"assets/ui/backButton.png", AssetType::IMAGE},
    {"assets/ui/blackSliderHandle.png", AssetType::IMAGE},
    {"assets/ui/buttonBlack.png", AssetType::IMAGE},
    {"assets/ui/buttonBlackOver.png", AssetType::IMAGE},
    {"assets/ui/buttonBlackSelected.png", AssetType::IMAGE},
    {"assets/ui/buttonBlackSmall.png", AssetType::IMAGE},
    {"assets/ui/buttonBlackSmallOver.png", AssetType::IMAGE},
    {"assets/ui/buttonBlackSmallSelected.png", AssetType::IMAGE},
    {"assets/ui/buttonRed.png", AssetType::IMAGE},
    {"assets/ui/buttonRedOver.png", AssetType::IMAGE},
    {"assets/ui/buttonRedSelected.png", AssetType::IMAGE},
    {"assets/ui/buttonYellowSmall.png", AssetType::IMAGE},
    {"assets/ui/buttonYellowSmallOver.png", AssetType::IMAGE},
    {"assets/ui/buttonYellowSmallSelected.png", AssetType::IMAGE},
    {"assets/ui/comingSoon.png", AssetType::IMAGE},
    {"assets/ui/craftButton.png", AssetType::IMAGE},
    {"assets/ui/craftStatBar.png", AssetType::IMAGE},
    {"assets/ui/craftStatBorder.png", AssetType::IMAGE},
    {"assets/ui/creditsItemBackers.png", AssetType::IMAGE},
    {"assets/ui/creditsOtherBackers.png", AssetType::IMAGE},
    {"assets/ui/creditsTested.png", AssetType::IMAGE},
    {"assets/ui/demonDetailsPic.png", AssetType::IMAGE},
    {"assets/ui/editSlotsIcon.png", AssetType::IMAGE},
    {"assets/ui/elementsPanel.png", AssetType::IMAGE},
    {"assets/ui/elemIcons.png", AssetType::IMAGE},
    {"assets/ui/elemIconsPlain.png", AssetType::IMAGE},
    {"assets/ui/enchantmentGems.png", AssetType::IMAGE},
    {"assets/ui/enemyhpBar.png", AssetType::IMAGE},
    {"assets/ui/equipButton.png", AssetType::IMAGE},
    {"assets/ui/equipGirl.png", AssetType::IMAGE},
    {"assets/ui/equipGuy.png", AssetType::IMAGE},
    {"assets/ui/glv2logo.png", AssetType::IMAGE},
    {"assets/ui/goldIcon.png", AssetType::IMAGE},
    {"assets/ui/guyHead.png", AssetType::IMAGE},
    {"assets/ui/heartIcon.png", AssetType::IMAGE},
    {"assets/ui/hpmphud.png", AssetType::IMAGE},
    {"assets/ui/hpmphudLarge.png", AssetType::IMAGE},
    {"assets/ui/itemsButton.png", AssetType::IMAGE},
    {"assets/ui/itemsButtonSmall.png", AssetType::IMAGE},
    {"assets/ui/largeMapSymbols.png", AssetType::IMAGE},
    {"assets/ui/minimapShades.png", AssetType::IMAGE},
    {"assets/ui/minimapSymbols.png", AssetType::IMAGE},
    {"assets/ui/mpHUD.png", AssetType::IMAGE},
    {"assets/ui/questionMark.png", AssetType::IMAGE},
    {"assets/ui/settingsBestiary.png", AssetType::IMAGE},
    {"assets/ui/skillButtonActivation.png", AssetType::IMAGE},
    {"assets/ui/skillButtonActivationGold.png", AssetType::IMAGE},
    {"assets/ui/skillButtonBlack.png", AssetType::IMAGE},
    {"assets/ui/skillButtonBlackOver.png", AssetType::IMAGE},
    {"assets/ui/skillButtonBlackSelected.png", AssetType::IMAGE},
    {"assets/ui/skillButtonCenter.png", AssetType::IMAGE},
    {"assets/ui/skillButtonDisabled35.png", AssetType::IMAGE},
    {"assets/ui/skillButtonDisabled50.png", AssetType::IMAGE},
    {"assets/ui/skillButtonDisabledGreen35.png", AssetType::IMAGE},
    {"assets/ui/skillButtonDisabledGreen50.png", AssetType::IMAGE},
    {"assets/ui/skillButtonGold.png", AssetType::IMAGE},
    {"assets/ui/skillButtonGreen.png", AssetType::IMAGE},
    {"assets/ui/skillIcons.png", AssetType::IMAGE},
    {"assets/ui/skillIcons50.png", AssetType::IMAGE},
    {"assets/ui/skillsButtonIcon.png", AssetType::IMAGE},
    {"assets/ui/skillTreeBG.png", AssetType::IMAGE},
    {"assets/ui/skillTreeLine.png", AssetType::IMAGE},
    {"assets/ui/skillTreeMap.png", AssetType::IMAGE},
    {"assets/ui/sliderBorder.png", AssetType::IMAGE},
    {"assets/ui/statChooseBack.png", AssetType::IMAGE},
    {"assets/ui/statChooseBackOver.png", AssetType::IMAGE},
    {"assets/ui/statChooseBackSelected.png", AssetType::IMAGE},
    {"assets/ui/statIcons.png", AssetType::IMAGE},
    {"assets/ui/statIconsSmall.png", AssetType::IMAGE},
    {"assets/ui/statsButtonIcon.png", AssetType::IMAGE},
    {"assets/ui/windowArrow.png", AssetType::IMAGE},
    {"assets/ui/windowBorder.png", AssetType::IMAGE},
    {"assets/x2/heroes/girl.png", AssetType::IMAGE},
    {"assets/x2/heroes/girlAttack.png", AssetType::IMAGE},
    {"assets/x2/heroes/girlDie.png", AssetType::IMAGE},
    {"assets/x2/heroes/guy.png", AssetType::IMAGE},
    {"assets/x2/heroes/guyAttack.png", AssetType::IMAGE},
    {"assets/x2/heroes/guyDie.png", AssetType::IMAGE},
    {"assets/x2/heroes/monk.png", AssetType::IMAGE},
    {"assets/x2/heroes/monkAttack.png", AssetType::IMAGE},
    {"assets/x2/heroes/monkDie.png", AssetType::IMAGE},
    {"assets/x2/heroes/velix.png", AssetType::IMAGE},
    {"assets/x2/heroes/velixAttack.png", AssetType::IMAGE},
    {"assets/x2/heroes/velixDie.png", AssetType::IMAGE},
    {"assets/x2/magic/darkburst.png", AssetType::IMAGE},
    {"assets/x2/magic/earthspike.png", AssetType::IMAGE},
    {"assets/x2/magic/flamestrike.png", AssetType::IMAGE},
    {"assets/x2/magic/healBack.png", AssetType::IMAGE},
    {"assets/x2/magic/healFront.png", AssetType::IMAGE},
    {"assets/x2/magic/healMagicBack.png", AssetType::IMAGE},
    {"assets/x2/magic/healMagicFront.png", AssetType::IMAGE},
    {"assets/x2/magic/iceslash.png", AssetType::IMAGE},
    {"assets/x2/magic/lightbeam.png", AssetType::IMAGE},
    {"assets/x2/magic/windblast.png", AssetType::IMAGE},
    {"assets/x2/misc/blankPixel.png", AssetType::IMAGE},
    {"assets/x2/misc/forestHole.png", AssetType::IMAGE},
    {"assets/x2/misc/poofyExplosion.png", AssetType::IMAGE},
    {"assets/x2/misc/rainSplash.png", AssetType::IMAGE},
    {"assets/x2/misc/rainTile.png", AssetType::IMAGE},
    {"assets/x2/misc/secretFlash.png", AssetType::IMAGE},
    {"assets/x2/misc/shadows.png", AssetType::IMAGE},
    {"assets/x2/misc/soulCrystal.png", AssetType::IMAGE},
    {"assets/x2/misc/soulCrystalBlack.png", AssetType::IMAGE},
    {"assets/x2/misc/tileFlash.png", AssetType::IMAGE},
    {"assets/x2/misc/wingsAnimOver.png", AssetType::IMAGE},
    {"assets/x2/misc/wingsAnimUnder.png", AssetType::IMAGE},
    {"assets/x2/misc/woodDoor.png", AssetType::IMAGE},
    {"assets/x2/monsters/AcidFlowerAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/AcidFlowerIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/acidSpit.png", AssetType::IMAGE},
    {"assets/x2/monsters/AncientSpearmanAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/AncientSpearmanIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/AncientTortoiseAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/AncientTortoiseIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/AngryShroomAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/AngryShroomIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/Attack.png", AssetType::IMAGE},
    {"assets/x2/monsters/BatAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/BatIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/BloodSpiderAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/BloodSpiderIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/bloodSplat.png", AssetType::IMAGE},
    {"assets/x2/monsters/CaveScorpionAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/CaveScorpionIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/CrystalGolem.png", AssetType::IMAGE},
    {"assets/x2/monsters/CrystalGolemAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/CrystalGolemIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/DarkFireBreath.png", AssetType::IMAGE},
    {"assets/x2/monsters/darkFireOrb.png", AssetType::IMAGE},
    {"assets/x2/monsters/darkFireOrbSmall.png", AssetType::IMAGE},
    {"assets/x2/monsters/darkOrb.png", AssetType::IMAGE},
    {"assets/x2/monsters/darkOrbSmall.png", AssetType::IMAGE},
    {"assets/x2/monsters/darkPixieBlast.png", AssetType::IMAGE},
    {"assets/x2/monsters/DarkWyvernAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/DarkWyvernIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/demonGradient.png", AssetType::IMAGE},
    {"assets/x2/monsters/demonHandClosed.png", AssetType::IMAGE},
    {"assets/x2/monsters/demonHandOpen.png", AssetType::IMAGE},
    {"assets/x2/monsters/DemonHead.png", AssetType::IMAGE},
    {"assets/x2/monsters/DemonHeadBlack.png", AssetType::IMAGE},
    {"assets/x2/monsters/DemonMinionAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/DemonMinionIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/EmeraldBreath.png", AssetType::IMAGE},
    {"assets/x2/monsters/EmeraldDragonAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/EmeraldDragonIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/fireSpit.png", AssetType::IMAGE},
    {"assets/x2/monsters/ForestSpiritAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/ForestSpiritIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/FrostGiantAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/FrostGiantIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GhostGnomeAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GhostGnomeIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GiantJungleSpiderAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GiantJungleSpiderIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoblinAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoblinChiefAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoblinChiefIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoblinIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoldDragonAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoldDragonIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoldenKnightAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GoldenKnightIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/GooAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/GooIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/gooSpit.png", AssetType::IMAGE},
    {"assets/x2/monsters/IcyEyeAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/IcyEyeIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/IcyGooAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/IcyGooIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/Idle.png", AssetType::IMAGE},
    {"assets/x2/monsters/JungleSnakeAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/JungleSnakeIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/LightDragonAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/LightDragonIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/LostAdventurerAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/LostAdventurerIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/MimicAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/MimicIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/MutantDragonflyAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/MutantDragonflyIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/pixieBlast.png", AssetType::IMAGE},
    {"assets/x2/monsters/plasmablast.png", AssetType::IMAGE},
    {"assets/x2/monsters/PlasmaWizardAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/PlasmaWizardIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/PossessedKnightAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/PossessedKnightIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/PrimitiveMageAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/PrimitiveMageIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/RatAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/RatIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/SalamanderAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/SalamanderIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/SorcererAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/SorcererIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/SpiderAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/SpiderIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/StoneTitanAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/StoneTitanIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/SwampToadAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/SwampToadIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/TempleSpiritAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/TempleSpiritIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/TorturedSpiritAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/TorturedSpiritIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/TrollAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/TrollIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/UndeadIceVikingAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/UndeadIceVikingIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/UndeadWolfAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/UndeadWolfIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/WispAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/WispIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/WyvernAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/WyvernIdle.png", AssetType::IMAGE},
    {"assets/x2/monsters/YetiAttack.png", AssetType::IMAGE},
    {"assets/x2/monsters/YetiIdle.png", AssetType::IMAGE},
    {"assets/x2/npcs/archaeologist.png", AssetType::IMAGE},
    {"assets/x2/npcs/bartender.png", AssetType::IMAGE},
    {"assets/x2/npcs/barTopEnd.png", AssetType::IMAGE},
    {"assets/x2/npcs/barTopLeft.png", AssetType::IMAGE},
    {"assets/x2/npcs/barTopMid1.png", AssetType::IMAGE},
    {"assets/x2/npcs/barTopMid2.png", AssetType::IMAGE},
    {"assets/x2/npcs/barTopMiddle.png", AssetType::IMAGE},
    {"assets/x2/npcs/barTopRight.png", AssetType::IMAGE},
    {"assets/x2/npcs/beardGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/bigHatSit.png", AssetType::IMAGE},
    {"assets/x2/npcs/blackGuySitDown.png", AssetType::IMAGE},
    {"assets/x2/npcs/blondeArrogant.png", AssetType::IMAGE},
    {"assets/x2/npcs/blueShirtSitUp.png", AssetType::IMAGE},
    {"assets/x2/npcs/bronzeTableSit.png", AssetType::IMAGE},
    {"assets/x2/npcs/buttcrackGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/curlyHairWomanSitLeft.png", AssetType::IMAGE},
    {"assets/x2/npcs/dragonArmorGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/fireDaggerGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/greenShirtStand.png", AssetType::IMAGE},
    {"assets/x2/npcs/guard.png", AssetType::IMAGE},
    {"assets/x2/npcs/lostKid.png", AssetType::IMAGE},
    {"assets/x2/npcs/missingSign.png", AssetType::IMAGE},
    {"assets/x2/npcs/museumMan.png", AssetType::IMAGE},
    {"assets/x2/npcs/normalGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/normalLady.png", AssetType::IMAGE},
    {"assets/x2/npcs/normalLadyAlone.png", AssetType::IMAGE},
    {"assets/x2/npcs/oldGuyBar.png", AssetType::IMAGE},
    {"assets/x2/npcs/pearlRingWoman.png", AssetType::IMAGE},
    {"assets/x2/npcs/scientist.png", AssetType::IMAGE},
    {"assets/x2/npcs/shadyGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep0.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep1.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep2.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep3.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep4.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep6.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep7.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep8.png", AssetType::IMAGE},
    {"assets/x2/npcs/shopkeep9.png", AssetType::IMAGE},
    {"assets/x2/npcs/silverHelmetSitRight.png", AssetType::IMAGE},
    {"assets/x2/npcs/sittingBoy.png", AssetType::IMAGE},
    {"assets/x2/npcs/sleepingGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/sleepingGuyAwake.png", AssetType::IMAGE},
    {"assets/x2/npcs/sorcererWings.png", AssetType::IMAGE},
    {"assets/x2/npcs/sorcerorNPC.png", AssetType::IMAGE},
    {"assets/x2/npcs/sorcerorSuicide.png", AssetType::IMAGE},
    {"assets/x2/npcs/standingGuy.png", AssetType::IMAGE},
    {"assets/x2/npcs/standingGuy2.png", AssetType::IMAGE},
    {"assets/x2/npcs/statGemSalesman.png", AssetType::IMAGE},
    {"assets/x2/npcs/stormWindow.png", AssetType::IMAGE},
    {"assets/x2/npcs/tableTop.png", AssetType::IMAGE},
    {"assets/x2/npcs/tableTopRight.png", AssetType::IMAGE},
    {"assets/x2/npcs/tableTopRight2.png", AssetType::IMAGE},
    {"assets/x2/npcs/taloran.png", AssetType::IMAGE},
    {"assets/x2/npcs/tealShirtSitLeft.png", AssetType::IMAGE},
    {"assets/x2/npcs/tealShirtSitUp.png", AssetType::IMAGE},
    {"assets/x2/npcs/turban.png", AssetType::IMAGE},
    {"assets/x2/npcs/womanPorch.png", AssetType::IMAGE},
    {"assets/x2/npcs/yellowDressSitUp.png", AssetType::IMAGE},
    {"assets/x2/tiled/bar.png", AssetType::IMAGE},
    {"assets/x2/tiled/hitTiles.png", AssetType::IMAGE},
    {"assets/x2/tiled/objectsTset.png", AssetType::IMAGE},
    {"assets/x2/tiled/town.png", AssetType::IMAGE},
    {"assets/x2/tilesets/bossRoomCliff.png", AssetType::IMAGE},
    {"assets/x2/tilesets/cave.png", AssetType::IMAGE},
    {"assets/x2/tilesets/demonTiles.png", AssetType::IMAGE},
    {"assets/x2/tilesets/forest.png", AssetType::IMAGE},
    {"assets/x2/tilesets/holeBGGradient.png", AssetType::IMAGE},
    {"assets/x2/tilesets/iceCave.png", AssetType::IMAGE},
    {"assets/x2/tilesets/jungleRuins.png", AssetType::IMAGE},
    {"assets/x2/tilesets/secretStuff.png", AssetType::IMAGE},
    {"assets/x2/treasure/chests.png", AssetType::IMAGE},
    {"assets/x2/treasure/forge.png", AssetType::IMAGE},
    {"assets/x2/treasure/goldbag.png", AssetType::IMAGE},
    {"assets/x2/treasure/statGemDots.png", AssetType::IMAGE},
    {"assets/x2/treasure/statgems.png", AssetType::IMAGE},
    {"assets/xml/accessories.xml", AssetType::TEXT},
    {"assets/xml/bodies.xml", AssetType::TEXT},
    {"assets/xml/boots.xml", AssetType::TEXT},
    {"assets/xml/consumables.xml", AssetType::TEXT},
    {"assets/xml/craftings.xml", AssetType::TEXT},
    {"assets/xml/hands.xml", AssetType::TEXT},
    {"assets/xml/helmets.xml", AssetType::TEXT},
    {"assets/xml/legs.xml", AssetType::TEXT},
    {"assets/xml/magics.xml", AssetType::TEXT},
    {"assets/xml/monsters.xml", AssetType::TEXT},
    {"assets/xml/npcs.xml", AssetType::TEXT},
    {"assets/xml/shields.xml", AssetType::TEXT},
    {"assets/xml/skillTree.xml", AssetType::TEXT},
    {"assets/xml/weapons.xml", AssetType::TEXT},
    };
    return table;
}

// Built-in entries go in before manifest entries, so list gives the built-in ids first and the
// manifest's own ids after them. The watch on the manifest is set up last and only on request.
DefaultAssetLibrary::DefaultAssetLibrary() {
    // The font class is registered only when its data is in the program. getFont makes the same
    // test before creating an instance, so the two agree on whether the font is there.
    if (runtime::Resources::exists(MedievalSharpBold::resourceName.str()))
        framework::Font::registerFont(&MedievalSharpBold::staticClass());
    for (const Embedded& e : embedded()) {
        // A built-in asset's id doubles as its resource name, so assets/ui/goldIcon.png maps to
        // itself. getBitmapData, getBytes, getMusic and getSound take an entry in this map, and
        // not one in the type table, as the sign that an asset is built in.
        className[e.id] = e.id;
        setType(e.id, e.type);
    }
    // A missing or malformed manifest is traced inside the call and not thrown, so the library can
    // still be made and the built-in assets stay available.
    loadManifest();
    auto args = commandLineArguments();
    // The argument has to match as a whole and in the same letter case; -livereload=1, for
    // example, does not switch the watch on.
    if (std::find(args.begin(), args.end(), "-livereload") != args.end()) {
        double ms = 0;
        // When the manifest cannot be examined at this point, no timer is made, so a manifest that
        // appears later is not picked up by this watch.
        if (modificationTime(manifestPath(), ms)) {
            // Stored before the timer exists, so the first tick compares against the manifest
            // present at the start and does not take it for a change.
            lastModified = ms;
            timer = runtime::make<framework::Timer>(2000);
            // The timer calls back into this object through the bound method, which ties its
            // running time to the library's life; the destructor stops it for that reason.
            timer->run = runtime::Function::method<&DefaultAssetLibrary::reloadStep>(this);
        }
    }
}

// The timer is null unless live reload was switched on, hence the test. Stopping it keeps further
// ticks from calling reloadStep on a library that is being torn down.
DefaultAssetLibrary::~DefaultAssetLibrary() {
    if (timer) timer->stop();
}

// Adds an id with its type or replaces the type of a known one. An id enters typeOrder only the
// first time it is seen, so rereading the manifest changes types in place and list still gives
// each id once, in the order of first appearance.
void DefaultAssetLibrary::setType(const std::string& id, AssetType kind) {
    // This test has to come before the assignment below, because type[id] inserts the id and the
    // test would then find it each time, leaving typeOrder empty.
    if (!type.count(id)) typeOrder.push_back(id);
    type[id] = kind;
}

// The timer's tick: compares the manifest's modification time with the last one seen and, when it
// is later, reloads the tables and then reports the change. A tick that finds nothing new costs
// one file time query.
void DefaultAssetLibrary::reloadStep() {
    double t = 0;
    // Only a strictly later time counts. With lastModified at 12500.0, a reading of 12500.0
    // returns here and 14000.0 goes on, while a file put back with an older time is passed over. A
    // manifest that is absent for a moment, for instance while being replaced, just waits for the
    // next tick.
    if (!modificationTime(manifestPath(), t) || !(t > lastModified)) return;
    // Stored before the load, so a manifest that cannot be parsed is traced once and not again on
    // every tick. The next attempt waits until the file gets a later time.
    lastModified = t;
    loadManifest();
    // The callback runs after loadManifest has returned, so a listener that queries the library
    // from inside it sees the new paths and types. Without a callback the reload happens silently.
    if (eventCallback) (*Ref<runtime::Function>(eventCallback))(Ref<AssetLibrary>(this), String("change"));
}

// Tells whether id is known and can serve as the given kind; without a kind, being known is
// enough. It consults only the type table and opens no resource or file, so true does not promise
// that the data will load.
bool DefaultAssetLibrary::exists(const String& id, std::optional<AssetType> kind) {
    auto it = type.find(id.str());
    if (it == type.end()) return false;
    AssetType t = it->second;
    if (kind && t == *kind) return true;
    // Sound and music stand in for each other: musicShopLoop.ogg is MUSIC, and asking for it as
    // SOUND gives true on the next line. A picture asked for as SOUND matches none of the tests
    // and ends as false on the last line.
    bool soundKind = kind && (*kind == AssetType::SOUND || *kind == AssetType::MUSIC);
    if (soundKind && (t == AssetType::SOUND || t == AssetType::MUSIC)) return true;
    // Every known asset can be read as raw bytes, so BINARY accepts any type. The test for a
    // missing kind must stay ahead of the last line, which reads *kind without checking it.
    if (!kind || *kind == AssetType::BINARY) return true;
    // The one remaining match is a binary asset asked for as text. A TEXT entry such as town.tmx
    // was already accepted by the equality test above, while town.png asked for as TEXT gives
    // false here.
    return t == AssetType::BINARY && *kind == AssetType::TEXT;
}

// Decodes the built-in bytes or loads the file the manifest names. The result is null for an id
// known to neither source, and such an id is not traced here.
Ref<BitmapData> DefaultAssetLibrary::getBitmapData(const String& id) {
    auto it = className.find(id.str());
    if (it != className.end()) {
        // An id found in className is settled in this branch: when its data is missing, the result
        // is null and no manifest path is tried.
        Ref<runtime::Bytes> bytes = resourceBytes(it->second, id.str());
        return bytes ? BitmapData::loadFromBytes(bytes) : nullptr;
    }
    // Reached only for ids that are not built in. A null path means the manifest has not named the
    // id either.
    String file = getPath(id);
    return file.isNull() ? nullptr : BitmapData::load(file);
}

// Takes the same two steps as getBitmapData but hands out the bytes undecoded. The declared type
// is not looked at, so a picture or sound id works as well, in line with exists accepting BINARY
// for each known id.
Ref<ByteArray> DefaultAssetLibrary::getBytes(const String& id) {
    auto it = className.find(id.str());
    if (it != className.end()) {
        Ref<runtime::Bytes> bytes = resourceBytes(it->second, id.str());
        return bytes ? ByteArray::fromBytes(bytes) : nullptr;
    }
    String file = getPath(id);
    return file.isNull() ? nullptr : ByteArray::readFile(file);
}

// Creates a new font object on each call. For a built-in id the choice does not depend on which id
// it is: MedievalSharpBold is what gets made, so adding a second built-in font to the table means
// adding a choice by id here.
Ref<framework::Font> DefaultAssetLibrary::getFont(const String& id) {
    if (isEmbedded(id.str())) {
        // The one embedded font, registered when the library was made: a new instance.
        if (!runtime::Resources::exists(MedievalSharpBold::resourceName.str())) {
            // Gives the same wording as resourceBytes, which this branch does not go through
            // because it needs a font instance and not the bytes.
            trace("Warning: No embedded data for asset \"" + id.str() + "\"");
            return nullptr;
        }
        return runtime::make<MedievalSharpBold>();
    }
    String file = getPath(id);
    // A font from the manifest is made straight from its file path. Unlike the built-in font, it
    // is not registered by this library.
    return file.isNull() ? nullptr : runtime::make<framework::Font>(file);
}

// Differs from getSound only for assets loaded from files, where the music flag is fixed. For
// built-in assets the two methods give the same result.
Ref<Sound> DefaultAssetLibrary::getMusic(const String& id) {
    auto it = className.find(id.str());
    if (it != className.end()) {
        auto t = type.find(id.str());
        // The declared type sets the flag, not the method that was called: musicIceLoop.ogg is
        // MUSIC and gives true, while rain.ogg is SOUND and gives false even when asked for as
        // music. The test against end() comes first because t must not be dereferenced for an id
        // without a type.
        return soundOf(resourceBytes(it->second, id.str()), t != type.end() && t->second == AssetType::MUSIC, id.str());
    }
    String file = getPath(id);
    if (file.isNull()) return nullptr;
    // The third argument is the place where getSound passes its music flag. Here it is true
    // whatever type the manifest gives the id.
    return runtime::make<Sound>(runtime::make<framework::URLRequest>(file), nullptr, true);
}

// Gives the path the manifest set for id, or the null string that the getters test with isNull. It
// uses find because path[id] would insert an entry for each unknown id asked about. Built-in ids
// get no path from loadManifest, so a null result does not mean the asset is unknown; exists
// answers that.
String DefaultAssetLibrary::getPath(const String& id) {
    auto it = path.find(id.str());
    return it == path.end() ? String() : it->second;
}

// Works out the music flag before choosing the source, since both the built-in and the file branch
// need it. An id without a recorded type counts as a plain sound.
Ref<Sound> DefaultAssetLibrary::getSound(const String& id) {
    auto t = type.find(id.str());
    bool music = t != type.end() && t->second == AssetType::MUSIC;
    auto it = className.find(id.str());
    // The flag follows the table, so a MUSIC entry such as musicJungleLoop.ogg is decoded as music
    // even though it was asked for as a sound.
    if (it != className.end()) return soundOf(resourceBytes(it->second, id.str()), music, id.str());
    String file = getPath(id);
    if (file.isNull()) return nullptr;
    // The file branch also keeps the declared type: an id the manifest marks as MUSIC is opened
    // with the flag set, any other with it clear.
    return runtime::make<Sound>(runtime::make<framework::URLRequest>(file), nullptr, music);
}

// Gives the ids that exists accepts for kind, so the same loose matching applies: SOUND also
// brings the MUSIC entries, and BINARY or no kind brings every known id. When nothing matches, the
// result is an empty array and not null.
Ref<runtime::Array> DefaultAssetLibrary::list(std::optional<AssetType> kind) {
    auto out = runtime::make<runtime::Array>();
    // Walks typeOrder and not the type map, so that the ids come out in the order they were first
    // recorded.
    for (const std::string& id : typeOrder)
        if (exists(String(id), kind)) out->push(Value(id));
    return out;
}

// Merges the manifest into the path and type tables. Entries are added or overwritten but not
// removed, so an id dropped from the manifest stays known after a reload. A runtime::Thrown raised
// while decoding is traced and goes no further, and the records handled before it stay in effect.
void DefaultAssetLibrary::loadManifest() {
    Ref<ByteArray> bytes = ByteArray::readFile(MANIFEST);
    if (!bytes) {
        trace("Warning: Could not load asset manifest (bytes was null)");
        return;
    }
    try {
        // Reading begins at position, so it is put at the start to make the length() bytes asked
        // for below cover the whole file, wherever the read left it.
        bytes->position = 0;
        // An empty manifest is accepted without a warning and counts as having no records; the
        // tables keep what they hold.
        if (bytes->length() == 0) return;
        String text = bytes->readUTFBytes(bytes->length());
        if (text.isNull() || text.empty()) return;
        Value decoded = framework::Unserializer::run(text.str());
        // A bare pointer to the array held by decoded, so decoded has to stay in scope until the
        // loop is done. It is null when the decoded value is something other than an array.
        auto* records = decoded.as<runtime::Array>();
        // This call has to leave by throwing, because the loop below dereferences records without
        // another test. The same goes for the two further uses of Thrown::text in the loop.
        if (!records) runtime::Thrown::text("The manifest is not an array");
        const auto& names = runtime::EnumTraits<AssetType>::info();
        for (const Value& record : records->items) {
            if (!record.isObject()) runtime::Thrown::text("Invalid manifest record");
            std::string id = record.field("id").toStringValue().str();
            // A built-in asset wins over a manifest record of the same id: neither its type nor a
            // path is taken from the file. Replacing a built-in asset through the manifest is
            // therefore not possible.
            if (isEmbedded(id)) continue;
            path[id] = record.field("path").toStringValue();
            String typeName = record.field("type").toStringValue();
            // The type is stored by name, so the manifest does not depend on the numeric values of
            // AssetType. A name that is not found ends the load at this record, and the ones after
            // it are not read.
            runtime::EnumValue* kind = names.byName(typeName.str());
            if (!kind) runtime::Thrown::text("No such constructor " + typeName.toText());
            // The cast relies on the index in the enum's run-time description being equal to the
            // numeric value of the matching AssetType member. Reordering one without the other
            // would give assets wrong types with no warning.
            setType(id, static_cast<AssetType>(kind->index()));
        }
    } catch (const runtime::Thrown& e) {
        // The shared end for a malformed manifest, a wrong record and an unknown type name.
        // Nothing is rethrown, so neither the constructor nor reloadStep has to handle these
        // cases.
        trace("Warning: Could not load asset manifest (" + e.value().toText() + ")");
    }
}

// Reads the process's arguments from the proc file system, which lets the library see them without
// main having to pass them on. Where that file cannot be opened, the text is empty and so is the
// result, which leaves live reload off.
std::vector<std::string> DefaultAssetLibrary::commandLineArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named all and not a string filled from the stream.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    // Each argument ends with a zero byte. For a program started as game -livereload the text is
    // 17 bytes long: the first pass finds the zero at 4 and takes game, the second finds it at 16
    // and takes -livereload, and start becomes 17, which ends the loop. An empty argument between
    // two others is kept as an empty string.
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        // Covers a last argument without a closing zero byte: it then runs to the end of the text,
        // and start moves past the size so that the loop ends.
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    // The first entry is the name the program was started by and not an argument. The test is
    // needed because erasing begin() of an empty vector is undefined.
    if (!args.empty()) args.erase(args.begin());
    return args;
}

}  // namespace game

using game::DefaultAssetLibrary;

// Describes the class to the runtime under its name, with framework::AssetLibrary as its base, and
// gives by-name entries for the two live reload fields and loadManifest. The names are plain
// strings, so renaming a member in C++ leaves the published name as it is until the string is
// changed too.
RUNTIME_DEFINE_CLASS(DefaultAssetLibrary, "DefaultAssetLibrary", framework::AssetLibrary, (auto& b) {
    b.template field<&DefaultAssetLibrary::lastModified>("lastModified")
        .template field<&DefaultAssetLibrary::timer>("timer")
        .template method<&DefaultAssetLibrary::loadManifest>("loadManifest")
        .emptyInstance()
        .constructor([](const runtime::Value*, int) -> runtime::Ref<runtime::Object> {
            // The arguments passed in are ignored, since the library takes none. An instance made
            // this way runs the full constructor, so it reads the manifest and, when -livereload
            // was given, may start a watch of its own.
            return runtime::make<DefaultAssetLibrary>();
        });
})
