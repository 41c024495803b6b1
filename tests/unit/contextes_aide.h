// The help file's context numbers, each with the page it must open: the same table for every reader tested.
#pragma once

#include <cstdint>
#include <utility>

inline constexpr std::pair<std::uint32_t, const char*> ContextesAide[] = {
    {8, "/dico.htm"},         {10, "/jeu.htm"},      {22, "/affichage.htm"}, {210, "/menu_jeu.htm"},
    {220, "/menu_infos.htm"}, {230, "/mieux.htm"},   {250, "/combien.htm"},  {260, "/chargement.htm"},
    {280, "/message.htm"},    {290, "/reglage.htm"},
};
