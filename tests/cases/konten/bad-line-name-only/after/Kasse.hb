von Hand
