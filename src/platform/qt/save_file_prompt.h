#pragma once

// Installs the save dialog the shell asks for a file name with (Save As, and
// the first save of a font made from a template): a QFileDialog with the
// given filter.
void InstallSaveFileNamePrompt();
