// Test executables: the program's common headers plus the test frameworks.
#pragma once
#ifdef __cplusplus
#include "pch.h"
#include <gtest/gtest.h>
#include <QtTest/QTest>
#endif
