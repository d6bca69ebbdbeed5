// Restore functions of the title, text and symbol keys, and of the text
// height and angle.
#include "core/records.h"
#include "options/reset.h"
#include "velkor.h"

void restore_titl() {
  for (auto &line : g_titles.title_line) line[0] = '\0';
}

void restore_lftt() { g_ivray.title_just = 0; }
void restore_htit() { g_ivray.title_height = 0; }
void restore_vkyt() { g_ivray.title_shift = 0; }
void restore_lins() { g_xvray.line_space = 1.5f; }
void restore_frme() { g_ivray.msg_frame = 0; }
void restore_chaa() { g_xvray.char_slant = 0.0f; }
void restore_chaw() { g_xvray.char_width = 1.0f; }
void restore_chas() { g_xvray.char_space = 0.0f; }
void restore_fixs() { g_ivray.fixed_spacing = 0; }
void restore_iang() { g_xvray.italic_cot = 3.732f; }
void restore_basa() { g_ivray.base_alpha = g_ivray.cur_alpha = 1; }
void restore_mixa() { g_ivray.mixalf_on = 0; }

void restore_newm() {
  g_control.mix_exp = '[';
  g_control.mix_ind = ']';
  g_control.mix_res = '$';
  g_control.mix_leg = '/';
}

// The single keys of setbas and setexp restore 0.8 and 1.0, unlike a whole
// reset, which stores 0.6 and 0.8.
void restore_setb() { g_xvray.exp_shift = 0.8f; }
void restore_sete() { g_xvray.exp_size = 1.0f; }

void restore_smxa() {
  g_ivray.smxalf_on = 0;
  for (int &alph : g_fonts.mix_alph) alph = 0;
}

void restore_eush() {
  g_ivray.eu_shift = 0;
  for (char &c : g_fonts.shift_char) c = '\0';
}

void restore_shdc() { g_ivray.shd_chars = 0; }
void restore_chab() { g_ivray.char_box = 0; }
void restore_symr() { g_xvray.sym_rot = 0.0f; }

// height(36), which also selects a PostScript font again at that size; at
// level 0, where height stores nothing, what it would store.
void restore_heig() {
  if (g_ivray.level >= 1 && g_ivray.level <= 3) {
    height(36);
    return;
  }
  g_ivray.text_height = 36;
  g_ivray.alpha_loaded = 0;
}

// What angle(0) stores, without the warning it gives at level 0.
void restore_angl() {
  g_ivray.text_angle = 0;
  g_xvray.txt_sin = 0.0f;
  g_xvray.txt_cos = 1.0f;
}
