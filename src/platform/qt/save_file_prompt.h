#pragma once

// Installs the save dialog the font model asks for a file name with (an
// untitled font's first save): a QFileDialog with the given filter.
void InstallSaveFileNamePrompt();
