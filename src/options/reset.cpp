// reset: restores the options of one option routine, named by the first
// four letters of its name, or of all of them with "ALL".
#include <cctype>
#include <cstring>
#include <iterator>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "draw/linestyle.h"
#include "options/resall.h"
#include "options/reset.h"
#include "velkor.h"

namespace {

// A whole reset in the middle of a run also puts the PostScript graphics
// state back, which resall itself leaves to the device's prolog.
void restore_all() {
  // resall comes first, so the whole default set is in place before qqlatp runs.
  resall();
  // At level 0 only resall's defaults are stored.
  if (g_ivray.level > 0) qqlatp();
}

// One table entry: a four-letter key and the function that restores its defaults; key holds the
// four letters plus the literal's terminator, and a three-letter word like ALL is padded with a
// blank so all four bytes take part in the comparison.
struct ResetKey {
  char key[5];
  RestoreFn restore;
};

// The 128 keys in the order in which they are compared.
constexpr ResetKey kResetKeys[] = {
    {"ALL ", restore_all},  {"ANGL", restore_angl}, {"AUTR", restore_autr}, {"AX3L", restore_ax3l},
    {"AXCL", restore_axcl}, {"AXEN", restore_axen}, {"AXIS", restore_axis}, {"AXSL", restore_axsl},
    {"AXSP", restore_axsp}, {"BARD", restore_bard}, {"BARG", restore_barg}, {"BARP", restore_barp},
    {"BART", restore_bart}, {"BARW", restore_barw}, {"BASA", restore_basa}, {"CENT", restore_cent},
    {"CHAA", restore_chaa}, {"CHAB", restore_chab}, {"CHAS", restore_chas}, {"CHAW", restore_chaw},
    {"CHNC", restore_chnc}, {"CHNP", restore_chnp}, {"CIRC", restore_circ}, {"CLPB", restore_clpw},
    {"CLPM", restore_clpm}, {"CLPW", restore_clpw}, {"CLRC", restore_clrc}, {"COLZ", restore_colz},
    {"COLO", restore_colo}, {"COLR", restore_colr}, {"CONG", restore_cong}, {"CONM", restore_conm},
    {"DIGI", restore_digi}, {"EUSH", restore_eush}, {"EXPZ", restore_expz}, {"FILB", restore_filb},
    {"FILC", restore_filc}, {"FIXS", restore_fixs}, {"FLAB", restore_flab}, {"FRAM", restore_fram},
    {"FRME", restore_frme}, {"GAPC", restore_gapc}, {"GRAC", restore_grac}, {"HEIG", restore_heig},
    {"HNAM", restore_hnam}, {"HTIT", restore_htit}, {"IANG", restore_iang}, {"INTA", restore_inta},
    {"LABC", restore_labc}, {"LABD", restore_labd}, {"LABE", restore_labe}, {"LABJ", restore_labj},
    {"LABP", restore_labp}, {"LABT", restore_labt}, {"LEGC", restore_legc}, {"LFTT", restore_lftt},
    {"LINC", restore_linc}, {"LINS", restore_lins}, {"LOGT", restore_logt}, {"MAPM", restore_mapm},
    {"MAPP", restore_mapp}, {"MAPR", restore_mapr}, {"MAPS", restore_maps}, {"MDFM", restore_mdfm},
    {"MIXA", restore_mixa}, {"MIXL", restore_mixl}, {"ZOLA", restore_zola}, {"ZOLC", restore_zolc},
    {"ZOLS", restore_zols}, {"MYLA", restore_myla}, {"NAMD", restore_namd}, {"NAME", restore_name},
    {"NEGL", restore_negl}, {"NEWM", restore_newm}, {"NOAR", restore_noar}, {"NOBA", restore_noba},
    {"NOBG", restore_nobg}, {"NOCH", restore_noch}, {"NOCL", restore_clpm}, {"NOFI", restore_nofi},
    {"NOGR", restore_nogr}, {"NOHI", restore_nohi}, {"NOLI", restore_noli}, {"NUMF", restore_numf},
    {"NUMO", restore_numo}, {"ORIG", restore_orig}, {"PATC", restore_patc}, {"PIEE", restore_piee},
    {"PIEL", restore_piel}, {"PIEV", restore_piev}, {"POLC", restore_polc}, {"PROJ", restore_proj},
    {"RGTL", restore_rgtl}, {"RVYN", restore_rvyn}, {"SCAL", restore_scal}, {"SETB", restore_setb},
    {"SETC", restore_colo}, {"SETE", restore_sete}, {"SETG", restore_setg}, {"SETM", restore_newm},
    {"SETR", restore_setr}, {"SETS", restore_sets}, {"SHDC", restore_shdc}, {"SHDP", restore_shdp},
    {"SHIE", restore_shie}, {"SHLS", restore_shls}, {"SMXA", restore_smxa}, {"SPLM", restore_splm},
    {"SURC", restore_surc}, {"SURS", restore_surs}, {"SURV", restore_surv}, {"SYMR", restore_symr},
    {"THKC", restore_thkc}, {"TICK", restore_tick}, {"TICL", restore_ticl}, {"TICP", restore_ticp},
    {"TIMO", restore_timo}, {"TITL", restore_titl}, {"UNIT", restore_unit}, {"VIEW", restore_view},
    {"VKXB", restore_vkxb}, {"VKYB", restore_vkyb}, {"VKYT", restore_vkyt}, {"WIDB", restore_widb},
    {"WIND", restore_wind}, {"WINM", restore_winm}, {"WINS", restore_wind}, {"ZSCA", restore_zsca},
};
// Adding or dropping a key without changing the count stops the build; several keys share one
// function (CLPB and CLPW both reach restore_clpw).
static_assert(std::size(kResetKeys) == 128, "reset knows 128 keys");

}  // namespace

// Compares exactly four bytes with no case folding, so key4 must hold four readable characters,
// already upper-cased and blank-padded; "CLPB" returns restore_clpw.
RestoreFn qqrkey(const char *key4) {
  // A linear search through the table; each key appears once, so the first match is the only one.
  for (const ResetKey &k : kResetKeys)
    if (std::memcmp(k.key, key4, 4) == 0) return k.restore;
  // Unknown keys give null, and the caller decides what to warn.
  return nullptr;
}

void reset(const char *key) {
  chkini("reset");
  // A key that jqqptr refuses restores nothing.
  if (jqqptr(key) != 0) return;
  // The first four characters, upper-cased; a shorter key is padded with
  // blanks for the comparison ("all" is ALL).
  char text[5] = {0, 0, 0, 0, 0};
  // padded starts as four blanks so unfilled places match the table's padding, while text keeps
  // zeros so the warning shows no trailing blanks.
  char padded[5] = "    ";
  // Stops at the terminator or after four characters, so "labdigits" is judged as LABD and reaches
  // restore_labd.
  for (int i = 0; i < 4 && key[i] != '\0'; ++i) {
    text[i] = upper_ascii(key[i]);
    padded[i] = text[i];
  }
  const RestoreFn restore = qqrkey(padded);
  if (!restore) {
    // The warning names the upper-cased first four characters, not the caller's whole string.
    warnc1(2, text);
    return;
  }
  // The restore function itself does no level check; chkini above has already done it for reset.
  restore();
}
