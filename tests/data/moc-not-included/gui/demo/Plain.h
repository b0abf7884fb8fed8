#pragma once
// Says Q_OBJECT_GUARD in a comment only.
class Plain {};
