/*
 * Registers SpeechData with the runtime's class system, tying each listed member to a text name.
 * The names cover a speech's run limits, labels, options, switches and items, and the registration
 * is the only code here.
 */
#include "SpeechData.h"

using game::SpeechData;

// The template argument is checked by the compiler but the string is not, so a renamed member
// needs its string looked at by hand. A new member has no name in this registration until it gets
// its own row.
RUNTIME_DEFINE_CLASS(SpeechData, "SpeechData", runtime::Object, (auto& b) {
    // The word template is required because b is an auto parameter, so its type is not known until
    // the lambda is instantiated.
    b.template field<&SpeechData::type>("type")
        .template field<&SpeechData::minRuns>("minRuns")
        .template field<&SpeechData::maxRuns>("maxRuns")
        .template field<&SpeechData::label1>("label1")
        .template field<&SpeechData::label2>("label2")
        .template field<&SpeechData::option1Text>("option1Text")
        .template field<&SpeechData::option2Text>("option2Text")
        .template field<&SpeechData::option1Action>("option1Action")
        .template field<&SpeechData::option2Action>("option2Action")
        .template field<&SpeechData::activateSwitch>("activateSwitch")
        .template field<&SpeechData::needSwitch>("needSwitch")
        .template field<&SpeechData::openShop>("openShop")
        .template field<&SpeechData::unfreeze>("unfreeze")
        .template field<&SpeechData::freeze>("freeze")
        .template field<&SpeechData::animIndex>("animIndex")
        .template field<&SpeechData::continueLabel>("continueLabel")
        .template field<&SpeechData::image>("image")
        .template field<&SpeechData::itemID>("itemID")
        .template field<&SpeechData::itemID2>("itemID2")
        .template field<&SpeechData::price>("price")
        .template field<&SpeechData::needItem>("needItem")
        .template field<&SpeechData::addItem>("addItem")
        .template field<&SpeechData::removeItem>("removeItem")
        .template field<&SpeechData::event>("event")
        .emptyInstance();
})
