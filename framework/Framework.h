// The whole framework layer.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/FrameworkDlg.h"
#include "framework/FrameworkOle.h"
