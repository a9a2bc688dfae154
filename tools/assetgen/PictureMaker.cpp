/*
 * Gathers the recipes of the picture kinds into one list and paints a single recipe on request.
 */
#include "PictureMaker.h"

#include "PictureKinds.h"

namespace tools {

std::vector<PictureRecipe> PictureMaker::inventory(const std::string& tablesDir) {
    PictureBuilder b;
    addMonsters(b);
    addHeroes(b);
    addNpcs(b);
    addTiles(b);
    addItems(b, tablesDir);
    addUi(b);
    addEffects(b);
    return std::move(b.recipes);
}

Canvas PictureMaker::render(const PictureRecipe& recipe) {
    Canvas c(recipe.width, recipe.height);
    // Seeding from the id makes a picture's random details repeatable; renaming it changes them.
    std::seed_seq seq(recipe.id.begin(), recipe.id.end());
    std::mt19937 rng(seq);
    if (recipe.paint) recipe.paint(c, rng);
    return c;
}

}  // namespace tools
