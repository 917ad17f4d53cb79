#pragma once
// One angler of the cast: the designers' names, texts, pictures and base figures, plus the
// three figures that change in play (level, used vitality, status).
#include <string>

#include "core/Types.h"

namespace pond {

struct Partner {
    int ID = 0;
    int Level = 0;  // 0: not owned; 1 to 11: owned at that level
    std::string Name_en, Name_cn, Name_cntr, Name_ar;
    bool Sex = false;  // true picks the first of the two sex pictures (female)
    std::string Head;  // picture names, as Assets::Sprite takes them
    std::string Image;
    std::string Des_en, Des_cn, Des_cntr, Des_ar, Des_id, Des_pt;
    std::string Motto_en, Motto_cn, Motto_cntr, Motto_ar, Motto_id, Motto_pt;
    int MaxVP = 0;  // vitality at level 1
    int NowVP = 0;  // vitality used so far
    int Skill = 0;
    int Income = 0;  // coins per minute per level
    float CD = 0;    // base fishing cooldown, seconds
    pond::Status Status = pond::Status::Free;
    // The folder holding the walk, fishing and rest frames of this partner.
    std::string Frames;
};

}  // namespace pond
